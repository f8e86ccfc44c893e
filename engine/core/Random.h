#pragma once
// Seeded random source. Integer ranges exclude the maximum, float ranges
// include both ends.
#include <algorithm>
#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed) {
    state_ = seed ? seed : 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 4; ++i) Next();
  }
  std::uint64_t Next() {  // splitmix64: small, fast, good enough for a game
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // [min, max) ; returns min when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);  // no int overflow
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
  }
  // [min, max], both ends included.
  float Range(float min, float max) {
    const float v = min + (max - min) * value();
    return min <= max ? std::clamp(v, min, max) : v;  // rounding never steps outside
  }
  // [0, 1]
  float value() { return static_cast<float>(static_cast<double>(Next() >> 11) / 9007199254740991.0); }

 private:
  std::uint64_t state_ = 0;
};

}  // namespace eng
