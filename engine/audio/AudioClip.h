#pragma once
// A sound the game can play. There are no sound files: every clip is a short
// synthesised tone, so a clip is its name, its length and its pitch.
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
  std::string name;
  float length = 0.5f;        // seconds
  float frequency = 440.0f;   // Hz of the tone
  int sampleRate = 22050;

  // Mono samples in -1..1: a sine tone with a short fade in and out so that
  // it starts and ends without a click. The same clip always gives the same samples.
  std::vector<float> Samples() const;

  static std::shared_ptr<const AudioClip> Make(std::string name, float length = 0.5f, float frequency = 440.0f);
};

}  // namespace eng
