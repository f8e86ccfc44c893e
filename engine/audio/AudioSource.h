#pragma once
// A sound emitter on an object: one main clip (Play, Stop, Pause, loop) and
// any number of one-shots laid over it (PlayOneShot never interrupts the main
// clip or other one-shots). Playback follows the audio clock (real time, held
// by the listener's pause), so the time scale does not touch it.
//
// Only an enabled source on an active object plays; disabling the source or
// deactivating its object stops everything on it, and a source with
// playOnAwake starts its clip each time it is enabled.
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class AudioService;

class AudioSource : public Component {
 public:
  bool playOnAwake = true;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Changing the clip stops the main clip (clearing it silences the source's
  // main sound); one-shots go on.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float p);  // playback rate, 0 or more
  bool loop() const { return loop_; }
  // Turning loop off lets the current pass of the main clip finish.
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Starts the main clip from its beginning (also when it is playing or paused).
  void Play();
  // Stops the main clip and every one-shot.
  void Stop();
  // Holds the main clip and the one-shots where they are; UnPause goes on.
  void Pause();
  void UnPause();
  // Plays `clip` once at volume x volumeScale, over whatever plays already.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  // Something is sounding on this source: the main clip (until its end unless
  // looping) or a one-shot. Reads false while the source is paused; the
  // listener's pause leaves it true.
  bool isPlaying() const;
  bool isPaused() const { return run_.paused; }
  // Position of the main clip in seconds (within the clip when looping); 0 when stopped.
  float time() const;
  // Voice id of the main clip, 0 when none plays.
  int voice() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Tells the backend the heard volume of every live voice (master changes).
  void RefreshVolumes();

 private:
  struct Voice {
    int id = 0;
    std::shared_ptr<const AudioClip> clip;
    float scale = 1.0f;
    bool oneShot = false;
    bool loop = false;
    double base = 0.0;   // position at `since`
    double since = 0.0;  // audio clock
    float sentVolume = 1.0f;
  };
  // What is playing now; a copy of the component (Instantiate) starts silent.
  struct Playback {
    std::optional<Voice> main;
    std::vector<Voice> shots;
    bool paused = false;
    Playback() = default;
    Playback(const Playback&) {}
    Playback& operator=(const Playback&) { return *this; }
  };

  AudioService& audio() const;
  double now() const;
  double Position(const Voice& v, double now) const;
  bool Finished(const Voice& v, double now) const;
  float Heard(const Voice& v) const;
  bool CanPlay(const char* what);
  Voice StartVoice(std::shared_ptr<const AudioClip> clip, float scale, bool oneShot, bool loop);
  void Sweep();
  void Rebase(Voice& v, double now);

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  Playback run_;
};

}  // namespace eng
