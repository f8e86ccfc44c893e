#include "engine/audio/AudioService.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace eng {

AudioService::AudioService(Engine& engine)
    : engine_(&engine), backend_(std::make_unique<SilentAudioBackend>()) {}
AudioService::~AudioService() = default;

AudioService& AudioService::Of(Engine& engine) {
  if (auto* s = engine.GetService<AudioService>()) return *s;
  return engine.AddService<AudioService>(engine);
}

void AudioService::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void AudioService::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  // Handles to destroyed sources are dropped only here, so the list isn't trimmed until the master
  // volume is next set.
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  const auto sources = sources_;  // a refresh never registers, but stay safe
  for (const auto& s : sources)
    if (AudioSource* src = s.get()) src->RefreshVolumes();
}

void AudioService::SetPaused(bool paused) {
  if (paused == paused_) return;
  const double now = engine_->time().realTime;
  if (paused)
    pauseStartedAt_ = now;
  else
    pausedTotal_ += now - pauseStartedAt_;
  paused_ = paused;
  backend_->PauseAll(paused);
}

double AudioService::clock() const {
  const double now = engine_->time().realTime;
  // If the listener is paused from 10 to 14, at 12 this gives 12 - 0 - 2 = 10, and at 15 it gives
  // 15 - 4 - 0 = 11.
  return now - pausedTotal_ - (paused_ ? now - pauseStartedAt_ : 0.0);
}

int AudioService::Start(PlayRecord record) {
  const int id = nextVoice_++;
  record.voice = id;
  record.time = engine_->time().realTime;
  record.frame = engine_->time().frameCount();
  if (record.clip && record.clipName.empty()) record.clipName = record.clip->name;
  backend_->Play(record);
  plays_.push_back(std::move(record));
  while (plays_.size() > capacity_) plays_.pop_front();
  return id;
}

void AudioService::Register(AudioSource& source) {
  for (const auto& s : sources_)
    if (s.get() == &source) return;
  sources_.emplace_back(&source);
}

void AudioService::OnComponentDestroyed(Component& c) {
  // A source leaving play falls silent even when it never got OnDisable.
  if (auto* src = dynamic_cast<AudioSource*>(&c)) src->Stop();
}

}  // namespace eng
