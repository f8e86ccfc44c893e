#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace eng {

namespace {

float Envelope(const SynthLayer& l, float t) {
  if (t < 0.0f || t >= l.length) return 0.0f;
  float e;
  if (t < l.attack)
    e = t / std::max(l.attack, 1e-4f);
  else if (t < l.attack + l.decay)
    e = 1.0f + (l.sustain - 1.0f) * (t - l.attack) / std::max(l.decay, 1e-4f);
  else
    e = l.sustain;
  const float left = l.length - t;
  if (left < l.release) e *= left / std::max(l.release, 1e-4f);
  return std::max(0.0f, e);
}

struct Rng {
  std::uint32_t s;
  float Next() {  // -1..1
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s & 0xffffff) / static_cast<float>(0x7fffff) - 1.0f;
  }
};

void Render(const SynthLayer& l, int rate, std::uint32_t seed, std::vector<float>& out) {
  const auto first = static_cast<long>(std::lround(static_cast<double>(l.start) * rate));
  const auto count = static_cast<long>(std::lround(static_cast<double>(l.length) * rate));
  const double twoPi = 2.0 * std::numbers::pi;
  double phase = 0.0;
  float lowpass = 0.0f, toned = 0.0f;
  Rng rng{seed * 2654435761u + 12345u};
  const float from = std::max(1.0f, l.from), to = std::max(1.0f, l.to);
  for (long i = 0; i < count; ++i) {
    const long at = first + i;
    if (at < 0) continue;
    if (at >= static_cast<long>(out.size())) break;
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float k = l.length > 0 ? t / l.length : 0.0f;
    float hz = from * std::pow(to / from, k);
    if (l.vibratoSemitones != 0.0f)
      hz *=
          std::pow(2.0f, l.vibratoSemitones / 12.0f * std::sin(static_cast<float>(twoPi) * l.vibratoHz * t));
    float v = 0.0f;
    if (l.wave == Wave::Noise) {
      // White noise through a one-pole low-pass at the swept cut.
      const float a = 1.0f - std::exp(-static_cast<float>(twoPi) * hz / static_cast<float>(rate));
      lowpass += a * (rng.Next() - lowpass);
      v = lowpass * 1.6f;
    } else {
      phase += static_cast<double>(hz) / rate;
      phase -= std::floor(phase);
      const auto p = static_cast<float>(phase);
      switch (l.wave) {
        case Wave::Sine:
          v = static_cast<float>(std::sin(twoPi * phase));
          break;
        case Wave::Triangle:
          v = 4.0f * std::abs(p - 0.5f) - 1.0f;
          break;
        case Wave::Square:
          v = p < 0.5f ? 0.7f : -0.7f;
          break;
        default:
          v = 2.0f * p - 1.0f;
          break;
      }
    }
    if (l.tone < 1.0f) {
      toned += std::clamp(l.tone, 0.01f, 1.0f) * (v - toned);
      v = toned;
    }
    float amp = l.volume * Envelope(l, t);
    if (l.tremoloDepth > 0.0f)
      amp *= 1.0f - l.tremoloDepth * (0.5f + 0.5f * std::sin(static_cast<float>(twoPi) * l.tremoloHz * t));
    out[static_cast<size_t>(at)] += v * amp;
  }
}

}  // namespace

std::vector<float> Synthesize(const SynthRecipe& recipe, int sampleRate) {
  if (recipe.length <= 0.0f || sampleRate <= 0) return {};
  std::vector<float> out(static_cast<size_t>(std::lround(static_cast<double>(recipe.length) * sampleRate)),
                         0.0f);
  std::uint32_t seed = recipe.seed;
  for (const SynthLayer& l : recipe.layers) Render(l, sampleRate, seed++, out);
  float peak = 0.0f;
  for (float v : out) peak = std::max(peak, std::abs(v));
  if (peak > 0.0f) {
    const float gain = recipe.peak / peak;
    const size_t fade = std::max<size_t>(1, static_cast<size_t>(sampleRate) / 500);
    for (size_t i = 0; i < out.size(); ++i) {
      const float edge = std::min({1.0f, static_cast<float>(i) / static_cast<float>(fade),
                                   static_cast<float>(out.size() - 1 - i) / static_cast<float>(fade)});
      out[i] *= gain * edge;
    }
  }
  return out;
}

std::string Fingerprint(const SynthRecipe& r) {
  std::ostringstream s;
  s << r.length << '/' << r.peak << '/' << r.seed;
  for (const SynthLayer& l : r.layers)
    s << '|' << static_cast<int>(l.wave) << ',' << l.from << ',' << l.to << ',' << l.start << ',' << l.length
      << ',' << l.attack << ',' << l.decay << ',' << l.sustain << ',' << l.release << ',' << l.volume << ','
      << l.vibratoHz << ',' << l.vibratoSemitones << ',' << l.tremoloHz << ',' << l.tremoloDepth << ','
      << l.tone;
  return s.str();
}

float NoteHz(int semitones) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); }

SynthRecipe MusicLoop(int root, std::vector<int> chords, bool minor, float bpm, int bars,
                      std::uint32_t seed) {
  SynthRecipe r;
  if (chords.empty()) chords = {0};
  const float beat = 60.0f / std::max(30.0f, bpm);
  r.length = beat * 4.0f * static_cast<float>(std::max(1, bars));
  r.peak = 0.35f;
  r.seed = seed;
  const int third = minor ? 3 : 4;
  std::uint32_t pick = seed * 747796405u + 1u;
  auto next = [&pick] {
    pick ^= pick << 13;
    pick ^= pick >> 17;
    pick ^= pick << 5;
    return pick;
  };
  for (int bar = 0; bar < bars; ++bar) {
    const int chord = root + chords[static_cast<size_t>(bar) % chords.size()];
    const float t0 = static_cast<float>(bar) * 4.0f * beat;
    const int tones[4] = {chord, chord + third, chord + 7, chord + 12};
    for (int b = 0; b < 4; ++b) {
      // Bass: the root on each beat, an octave down, the fifth on beat three.
      SynthLayer bass;
      bass.wave = Wave::Triangle;
      bass.from = bass.to = NoteHz((b == 2 ? chord + 7 : chord) - 24);
      bass.start = t0 + static_cast<float>(b) * beat;
      bass.length = beat * 0.9f;
      bass.decay = 0.15f;
      bass.sustain = 0.6f;
      bass.release = 0.08f;
      bass.volume = 0.9f;
      r.layers.push_back(bass);
      // Tick on the off-beat.
      SynthLayer tick;
      tick.wave = Wave::Noise;
      tick.from = tick.to = 7000.0f;
      tick.start = bass.start + beat * 0.5f;
      tick.length = 0.05f;
      tick.attack = 0.001f;
      tick.decay = 0.04f;
      tick.sustain = 0.0f;
      tick.volume = 0.18f;
      r.layers.push_back(tick);
      // Arpeggio: two eighths a beat from the chord's tones.
      for (int h = 0; h < 2; ++h) {
        SynthLayer lead;
        lead.wave = Wave::Square;
        lead.tone = 0.25f;
        lead.from = lead.to = NoteHz(tones[next() % 4]);
        lead.start = bass.start + beat * 0.5f * static_cast<float>(h);
        lead.length = beat * 0.45f;
        lead.decay = 0.1f;
        lead.sustain = 0.35f;
        lead.release = 0.05f;
        lead.volume = (next() % 5 == 0) ? 0.0f : 0.35f;  // a rest now and then
        lead.vibratoHz = 5.0f;
        lead.vibratoSemitones = 0.08f;
        r.layers.push_back(lead);
      }
    }
  }
  return r;
}

}  // namespace eng
