#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

std::vector<float> AudioClip::Samples() const {
  const int rate = std::max(1, sampleRate);
  const int n = std::max(0, static_cast<int>(std::lround(static_cast<double>(length) * rate)));
  const int fade = std::min(n / 2, rate / 100);  // 10 ms
  std::vector<float> out(static_cast<size_t>(n));
  const double step = 2.0 * std::numbers::pi * frequency / rate;
  for (int i = 0; i < n; ++i) {
    double env = 1.0;
    if (fade > 0) {
      if (i < fade) env = static_cast<double>(i) / fade;
      else if (i >= n - fade) env = static_cast<double>(n - 1 - i) / fade;
    }
    out[static_cast<size_t>(i)] = static_cast<float>(0.25 * env * std::sin(step * i));
  }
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
