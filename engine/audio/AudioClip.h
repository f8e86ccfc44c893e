#pragma once
// A sound the game can play. There are no sound files: a clip is either a
// plain tone (its name, length and pitch) or samples synthesised once from a
// recipe (engine/audio/Synth.h) when it was registered.
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
  std::string name;
  float length = 0.5f;       // seconds
  float frequency = 440.0f;  // Hz of the tone; 0 is silence
  int sampleRate = 22050;
  float volume = 0.5f;  // peak amplitude, 0..1
  // Set for a synthesised clip: its samples (shared by every voice playing
  // it); `length` then matches them and `frequency` is unused.
  std::shared_ptr<const std::vector<float>> synthesized{};

  // Mono samples in -1..1: the synthesised ones, or else a sine tone with 5 ms
  // fades at both ends so that it starts and ends without a click. The same
  // clip always gives the same samples.
  int sampleCount() const;
  float Sample(int index) const;  // 0 outside the clip
  std::vector<float> Samples() const;

  static std::shared_ptr<const AudioClip> Make(std::string name, float length = 0.5f,
                                               float frequency = 440.0f);
};

}  // namespace eng
