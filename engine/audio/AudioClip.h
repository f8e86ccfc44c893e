#pragma once
// A sound the game can play. There are no sound files: every clip is a short
// synthesised tone, so a clip is its name, its length and its pitch.
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
  std::string name;
  float length = 0.5f;       // seconds
  float frequency = 440.0f;  // Hz of the tone; 0 is silence
  int sampleRate = 22050;
  float volume = 0.5f;       // peak amplitude, 0..1

  // Mono samples in -1..1: a sine tone with 5 ms fades at both ends so that it
  // starts and ends without a click. The same clip always gives the same samples.
  int sampleCount() const;
  float Sample(int index) const;  // 0 outside the clip
  std::vector<float> Samples() const;

  static std::shared_ptr<const AudioClip> Make(std::string name, float length = 0.5f, float frequency = 440.0f);
};

}  // namespace eng
