#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

int AudioClip::sampleCount() const {
  if (synthesized) return static_cast<int>(synthesized->size());
  if (length <= 0 || sampleRate <= 0) return 0;
  return static_cast<int>(std::lround(static_cast<double>(length) * sampleRate));
}

float AudioClip::Sample(int i) const {
  const int n = sampleCount();
  if (i < 0 || i >= n) return 0.0f;
  if (synthesized) return (*synthesized)[static_cast<size_t>(i)];
  if (frequency <= 0) return 0.0f;
  const double t = static_cast<double>(i) / sampleRate;
  const int fade = std::max(1, sampleRate / 200);  // 5 ms
  const double envelope =
      std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(n - 1 - i) / fade});
  return static_cast<float>(volume * envelope * std::sin(2.0 * std::numbers::pi * frequency * t));
}

std::vector<float> AudioClip::Samples() const {
  if (synthesized) return *synthesized;
  std::vector<float> out(static_cast<size_t>(sampleCount()));
  for (size_t i = 0; i < out.size(); ++i) out[i] = Sample(static_cast<int>(i));
  return out;
}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, float length, float frequency) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  c->length = length;
  c->frequency = frequency;
  return c;
}

}  // namespace eng
