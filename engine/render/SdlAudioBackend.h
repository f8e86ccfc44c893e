#pragma once
// Sound out of the desktop's audio device. The audio service says what plays;
// the mixer here sums the synthesised clips of the playing voices (each at its
// heard volume, which already carries the master volume, and its pitch,
// resampled to the device's rate) and the backend queues the mix on an SDL
// audio device from the frame loop, a few frames ahead - so none of our code
// runs on the audio thread.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio/AudioBackend.h"

namespace eng::render {

class Mixer {
 public:
  explicit Mixer(int deviceRate) : rate_(deviceRate) {}

  void Play(const PlayRecord& record);
  void Stop(int voice) { voices_.erase(voice); }
  void SetPaused(int voice, bool paused);
  void SetVolume(int voice, float volume);
  void SetPitch(int voice, float pitch);
  void SetLoop(int voice, bool loop);
  void PauseAll(bool paused) { allPaused_ = paused; }

  // Writes the next `frames` mono samples (-1..1); voices that reach the end
  // of a clip that does not loop are done.
  void Mix(float* out, int frames);
  int voices() const { return static_cast<int>(voices_.size()); }
  int rate() const { return rate_; }

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;  // shared with the clip when synthesised
    int clipRate = 0;
    double position = 0;  // in clip samples
    float volume = 1, pitch = 1;
    bool loop = false, paused = false;
  };
  Voice* Find(int voice);

  int rate_;
  bool allPaused_ = false;
  std::map<int, Voice> voices_;
};

class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr double kAheadSeconds = 0.06;

  // Opens the default audio device (SDL_AUDIODRIVER picks the driver); null,
  // with `error` set, when there is none.
  static std::unique_ptr<SdlAudioBackend> Open(std::string* error = nullptr);
  ~SdlAudioBackend() override;

  // Tops the device's queue up to kAheadSeconds of sound. Call once a frame.
  void Pump();

  void Play(const PlayRecord& record) override { mixer_.Play(record); }
  void Stop(int voice) override { mixer_.Stop(voice); }
  void SetPaused(int voice, bool paused) override { mixer_.SetPaused(voice, paused); }
  void SetVolume(int voice, float volume) override { mixer_.SetVolume(voice, volume); }
  void SetPitch(int voice, float pitch) override { mixer_.SetPitch(voice, pitch); }
  void SetLoop(int voice, bool loop) override { mixer_.SetLoop(voice, loop); }
  void PauseAll(bool paused) override { mixer_.PauseAll(paused); }

  const Mixer& mixer() const { return mixer_; }

 private:
  SdlAudioBackend(SDL_AudioDeviceID device, int rate) : device_(device), mixer_(rate) {}
  SDL_AudioDeviceID device_;
  Mixer mixer_;
  std::vector<float> buffer_;
};

}  // namespace eng::render
