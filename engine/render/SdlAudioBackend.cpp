#include "engine/render/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace eng::render {

void Mixer::Play(const PlayRecord& r) {
  if (!r.clip) return;
  Voice v;
  v.samples = r.clip->synthesized ? r.clip->synthesized
                                  : std::make_shared<const std::vector<float>>(r.clip->Samples());
  v.clipRate = r.clip->sampleRate;
  v.position = std::max(0.0, static_cast<double>(r.startTime) * r.clip->sampleRate);
  v.volume = r.volume;
  v.pitch = r.pitch;
  v.loop = r.loop;
  if (v.samples->empty() || v.clipRate <= 0) return;
  voices_[r.voice] = std::move(v);
}

Mixer::Voice* Mixer::Find(int voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

void Mixer::SetPaused(int voice, bool paused) {
  if (Voice* v = Find(voice)) v->paused = paused;
}
void Mixer::SetVolume(int voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}
void Mixer::SetPitch(int voice, float pitch) {
  if (Voice* v = Find(voice)) v->pitch = pitch;
}
void Mixer::SetLoop(int voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

void Mixer::Mix(float* out, int frames) {
  std::fill(out, out + std::max(0, frames), 0.0f);
  if (allPaused_ || frames <= 0) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    bool done = false;
    if (!v.paused && v.pitch > 0) {
      const double step = static_cast<double>(v.clipRate) * v.pitch / rate_;
      const std::vector<float>& samples = *v.samples;
      const auto n = static_cast<double>(samples.size());
      for (int i = 0; i < frames; ++i) {
        if (v.position >= n) {
          if (!v.loop) {
            done = true;
            break;
          }
          v.position = std::fmod(v.position, n);
        }
        // Straight-line interpolation between neighbouring clip samples.
        const auto k = static_cast<size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(k));
        const float a = samples[k];
        const float b = k + 1 < samples.size() ? samples[k + 1] : (v.loop ? samples[0] : 0.0f);
        out[i] += (a + (b - a) * frac) * v.volume;
        v.position += step;
      }
      if (!v.loop && v.position >= n) done = true;
    }
    it = done ? voices_.erase(it) : std::next(it);
  }
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  // No callback is set, so SDL takes sound from SDL_QueueAudio; allowing no changes makes SDL
  // convert if the hardware differs.
  const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (dev == 0) {
    if (error) *error = std::string("SDL audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(dev, 0);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(dev, have.freq));
}

SdlAudioBackend::~SdlAudioBackend() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Pump() {
  const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / sizeof(float));
  // At 44100 Hz the target is 2646 samples, so with 2000 queued 646 are mixed.
  const int wanted = static_cast<int>(kAheadSeconds * mixer_.rate()) - queued;
  if (wanted <= 0) return;
  buffer_.resize(static_cast<size_t>(wanted));
  mixer_.Mix(buffer_.data(), wanted);
  SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

}  // namespace eng::render
