#pragma once
// The engine's sound: the master (listener) volume and pause, the clock that
// sources play by, the backend, and the record of every sound started.
//
// Sound runs on real time: the time scale neither slows nor stops it (a
// paused game still plays its button clicks). The listener's pause holds every
// sound where it is; the master volume scales what is heard but a sound at
// volume 0 still "plays" (its time runs and isPlaying reads true).
#include <deque>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/Service.h"

namespace eng {

class AudioSource;

class AudioService : public Service {
 public:
  explicit AudioService(Engine& engine);
  ~AudioService() override;
  // The engine's audio service, added on first use.
  static AudioService& Of(Engine& engine);

  // Null installs the silent backend.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to 0..1; sounds already playing follow at once
  bool paused() const { return paused_; }
  void SetPaused(bool paused);
  // Seconds of real time that passed while the listener was not paused.
  double clock() const;

  // Every sound started, oldest first (the oldest drop beyond the capacity).
  const std::deque<PlayRecord>& plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }
  void SetRecordCapacity(std::size_t n) { capacity_ = n; }

  // Used by AudioSource: gives the record its voice id and start time, keeps
  // it and hands it to the backend. Returns the voice id.
  int Start(PlayRecord record);
  void Register(AudioSource& source);

  void OnComponentDestroyed(Component& c) override;

 private:
  Engine* engine_;
  std::unique_ptr<AudioBackend> backend_;
  float volume_ = 1.0f;
  bool paused_ = false;
  double pauseStartedAt_ = 0.0;  // real time
  double pausedTotal_ = 0.0;
  std::deque<PlayRecord> plays_;
  std::size_t capacity_ = 10000;
  int nextVoice_ = 1;
  std::vector<Ref<AudioSource>> sources_;
};

}  // namespace eng
