#pragma once
// Where sound goes. The audio service decides what plays, when and how loud;
// a backend only turns that into sound. Headless runs use the silent backend;
// the desktop window installs one that drives a real device.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

// One sound started on a source: the main clip or a one-shot.
struct PlayRecord {
  int voice = 0;  // id used by later Stop/SetPaused/SetVolume calls
  std::shared_ptr<const AudioClip> clip;
  std::string clipName;
  std::string source;   // name of the source's object
  float volume = 1.0f;  // what is heard: source volume x one-shot scale x master volume; 0 when muted
  float pitch = 1.0f;
  bool oneShot = false;
  bool loop = false;
  float startTime = 0.0f;  // position in the clip where playback starts
  double time = 0.0;       // real-time clock (unscaled seconds since launch) at the start
  long frame = 0;          // frame count at the start
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const PlayRecord& record) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void SetVolume(int voice, float volume) = 0;  // the new heard volume
  virtual void SetPitch(int voice, float pitch) = 0;
  virtual void SetLoop(int voice, bool loop) = 0;
  // The listener's pause: everything holds where it is.
  virtual void PauseAll(bool paused) = 0;
};

// Plays nothing. The audio service keeps the record of every play itself, so
// tests read it there whatever backend is installed.
class SilentAudioBackend final : public AudioBackend {
 public:
  void Play(const PlayRecord&) override {}
  void Stop(int) override {}
  void SetPaused(int, bool) override {}
  void SetVolume(int, float) override {}
  void SetPitch(int, float) override {}
  void SetLoop(int, bool) override {}
  void PauseAll(bool) override {}
};

}  // namespace eng
