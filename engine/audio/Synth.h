#pragma once
// Sound made by code: a recipe of layers (tones or noise, each with its own
// span, pitch sweep, envelope and wobble) mixed into mono samples once, when
// the clip is registered. Same recipe and rate, same samples.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct SynthLayer {
  Wave wave = Wave::Sine;
  float from = 440.0f, to = 440.0f;   // Hz, swept exponentially over the layer; for noise, its low-pass cut
  float start = 0.0f, length = 0.3f;  // seconds within the clip
  // Envelope: rise, fall to the sustain level, hold, and fade over the last `release` seconds.
  float attack = 0.005f, decay = 0.1f, sustain = 0.5f, release = 0.05f;
  float volume = 1.0f;
  float vibratoHz = 0.0f, vibratoSemitones = 0.0f;  // pitch wobble
  float tremoloHz = 0.0f, tremoloDepth = 0.0f;      // loudness wobble, depth 0..1
  float tone = 1.0f;  // 0..1: how much of the top a one-pole low-pass lets through (1: all)
};

struct SynthRecipe {
  float length = 0.5f;  // seconds
  float peak = 0.5f;    // the loudest sample after mixing
  std::vector<SynthLayer> layers;
  std::uint32_t seed = 1;  // of the noise
};

// The mixed clip: length x rate samples, scaled so the loudest is `peak`
// (silence stays silence), with 2 ms fades at both ends.
std::vector<float> Synthesize(const SynthRecipe& recipe, int sampleRate);

// A few-word fingerprint of a recipe, to tell whether two are the same.
std::string Fingerprint(const SynthRecipe& recipe);

// The equal-tempered pitch of a note `semitones` from A4 (440 Hz).
float NoteHz(int semitonesFromA4);

// A music loop of `bars` bars of four beats at `bpm`: a bass on the chord
// roots, an arpeggio over the chords and a soft off-beat tick, the melody's
// picks drawn from `seed`. `chords` are semitone offsets from `rootFromA4`
// (e.g. {0, 5, 7, 0}), one a bar, repeated; it ends on a bar line, so it loops.
SynthRecipe MusicLoop(int rootFromA4, std::vector<int> chords, bool minor, float bpm, int bars,
                      std::uint32_t seed);

}  // namespace eng
