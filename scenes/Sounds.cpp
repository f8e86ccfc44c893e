#include "scenes/Sounds.h"

#include "engine/resources/Resources.h"

namespace scenes {

namespace {

using eng::SynthLayer;
using eng::SynthRecipe;
using eng::Wave;

SynthLayer Layer(Wave wave, float from, float to, float start, float length, float decay, float sustain,
                 float volume = 1.0f) {
  SynthLayer l;
  l.wave = wave;
  l.from = from;
  l.to = to;
  l.start = start;
  l.length = length;
  l.attack = wave == Wave::Noise ? 0.001f : 0.004f;
  l.decay = decay;
  l.sustain = sustain;
  l.release = std::min(0.06f, length * 0.3f);
  l.volume = volume;
  return l;
}

SynthRecipe Recipe(float length, float peak, std::vector<SynthLayer> layers, std::uint32_t seed = 1) {
  SynthRecipe r;
  r.length = length;
  r.peak = peak;
  r.layers = std::move(layers);
  r.seed = seed;
  return r;
}

// A short knock: a falling sine body under a burst of low noise.
SynthRecipe Thud(float body, float length, std::uint32_t seed) {
  return Recipe(length, 0.7f,
                {Layer(Wave::Sine, body, body * 0.4f, 0, length, length * 0.5f, 0.0f),
                 Layer(Wave::Noise, 900, 150, 0, length * 0.4f, length * 0.3f, 0.0f, 0.6f)},
                seed);
}

// A bell-like clang: partials at the ratios of a struck bar.
SynthRecipe Clang(float base, float length) {
  std::vector<SynthLayer> layers;
  const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
  const float volumes[] = {1.0f, 0.6f, 0.35f, 0.2f};
  for (int i = 0; i < 4; ++i)
    layers.push_back(Layer(Wave::Sine, base * ratios[i], base * ratios[i] * 0.99f, 0, length,
                           length * (0.9f - 0.15f * i), 0.0f, volumes[i]));
  layers.push_back(Layer(Wave::Noise, 8000, 3000, 0, 0.03f, 0.02f, 0.0f, 0.5f));
  return Recipe(length, 0.55f, layers, 7);
}

// Splintering: bright noise falling away, knocks scattered through it.
SynthRecipe Crash(float length) {
  std::vector<SynthLayer> layers = {Layer(Wave::Noise, 6000, 900, 0, length, length * 0.6f, 0.05f),
                                    Layer(Wave::Sine, 160, 60, 0, 0.2f, 0.12f, 0.0f, 0.9f)};
  const float knocks[] = {0.04f, 0.09f, 0.16f, 0.22f};
  for (float k : knocks)
    layers.push_back(Layer(Wave::Triangle, 420 - 600 * k, 200, k, 0.06f, 0.04f, 0.0f, 0.5f));
  return Recipe(length, 0.7f, layers, 3);
}

SynthRecipe Bleat(float pitch, float length) {
  SynthLayer voice = Layer(Wave::Saw, pitch, pitch * 0.85f, 0, length, 0.1f, 0.8f);
  voice.attack = 0.03f;
  voice.release = 0.15f;
  voice.vibratoHz = 6.5f;
  voice.vibratoSemitones = 0.7f;
  voice.tremoloHz = 13.0f;  // the goat's "eh-eh-eh"
  voice.tremoloDepth = 0.6f;
  voice.tone = 0.3f;
  SynthLayer breath = Layer(Wave::Noise, 2500, 1500, 0, length, 0.1f, 0.5f, 0.15f);
  breath.attack = 0.03f;
  breath.release = 0.15f;
  return Recipe(length, 0.6f, {voice, breath}, 11);
}

// Notes one after another: (semitones from A4, start, length).
SynthRecipe Tune(Wave wave, std::initializer_list<std::tuple<int, float, float>> notes, float length,
                 float peak) {
  std::vector<SynthLayer> layers;
  for (const auto& [note, start, len] : notes) {
    SynthLayer l = Layer(wave, eng::NoteHz(note), eng::NoteHz(note), start, len, 0.08f, 0.55f);
    l.release = std::min(0.12f, len * 0.4f);
    l.tone = 0.5f;
    layers.push_back(l);
  }
  return Recipe(length, peak, layers);
}

SynthRecipe Steps() {
  std::vector<SynthLayer> layers;
  for (int i = 0; i < 4; ++i) {
    const float at = 0.15f * static_cast<float>(i);
    layers.push_back(Layer(Wave::Noise, 1800, 500, at, 0.05f, 0.03f, 0.0f, 0.7f));
    layers.push_back(Layer(Wave::Sine, 240, 120, at, 0.06f, 0.04f, 0.0f, 0.5f));
  }
  return Recipe(0.6f, 0.4f, layers, 5);
}

SynthRecipe Splash() {
  std::vector<SynthLayer> layers = {Layer(Wave::Noise, 5000, 400, 0, 0.7f, 0.45f, 0.05f)};
  const float bubbles[][2] = {{0.08f, 900}, {0.17f, 1300}, {0.26f, 700}, {0.34f, 1100}};
  for (const auto& b : bubbles)
    layers.push_back(Layer(Wave::Sine, b[1], b[1] * 1.8f, b[0], 0.05f, 0.04f, 0.0f, 0.35f));
  return Recipe(0.7f, 0.5f, layers, 9);
}

SynthRecipe Click() {
  SynthLayer tick = Layer(Wave::Square, 2200, 1400, 0, 0.03f, 0.02f, 0.0f);
  return Recipe(0.05f, 0.45f, {tick, Layer(Wave::Noise, 9000, 6000, 0, 0.01f, 0.008f, 0.0f, 0.5f)});
}

SynthRecipe Failed() {
  return Tune(Wave::Saw, {{-2, 0.0f, 0.4f}, {-3, 0.4f, 0.4f}, {-4, 0.8f, 0.4f}, {-5, 1.2f, 0.8f}}, 2.0f,
              0.45f);
}

// Running feet: two quick soft falls, even, so that it loops.
SynthRecipe RunningFeet() {
  std::vector<SynthLayer> layers;
  for (float at : {0.0f, 0.25f}) {
    layers.push_back(Layer(Wave::Noise, 1400, 400, at + 0.01f, 0.06f, 0.04f, 0.0f, 0.6f));
    layers.push_back(Layer(Wave::Sine, 180, 90, at + 0.01f, 0.08f, 0.05f, 0.0f, 0.6f));
  }
  return Recipe(0.5f, 0.35f, layers, 13);
}

// A sweep with a shimmer: up for a power, wobbling for the magnet.
SynthRecipe Sweep(Wave wave, float from, float to, float length, float wobbleHz, std::uint32_t seed) {
  SynthLayer l = Layer(wave, from, to, 0, length, length * 0.5f, 0.6f);
  l.vibratoHz = wobbleHz;
  l.vibratoSemitones = wobbleHz > 0 ? 1.5f : 0.0f;
  l.tone = 0.6f;
  SynthLayer shine =
      Layer(Wave::Sine, from * 2.0f, to * 2.0f, 0.05f, length - 0.05f, length * 0.4f, 0.4f, 0.35f);
  return Recipe(length, 0.5f, {l, shine}, seed);
}

}  // namespace

const std::vector<GameSound>& EffectSounds() {
  static const std::vector<GameSound> sounds = [] {
    const SynthRecipe click = Click();
    SynthRecipe attack = Bleat(300.0f, 0.35f);
    attack.layers.push_back(Layer(Wave::Sine, 120, 50, 0, 0.2f, 0.12f, 0.0f, 1.2f));  // the butt's thump
    std::vector<GameSound> v = {
        {"ButtonClick", click},
        {"HitSteel", Clang(520.0f, 0.7f)},
        {"HitBox", Crash(0.45f)},
        {"HitWood", Thud(300.0f, 0.25f, 2)},
        {"HitTrafficLight", Clang(780.0f, 0.6f)},
        {"OnHit", Thud(110.0f, 0.3f, 4)},
        {"GoatWalk", Steps()},
        {"GoatNoise", Bleat(420.0f, 0.8f)},
        {"GoatAttack", attack},
        {"AchievementJingle",
         Tune(Wave::Triangle, {{3, 0.0f, 0.15f}, {7, 0.12f, 0.15f}, {10, 0.24f, 0.15f}, {15, 0.36f, 0.7f}},
              1.2f, 0.5f)},
        {"LevelComplete",
         Tune(Wave::Square,
              {{3, 0.0f, 0.2f}, {7, 0.2f, 0.2f}, {10, 0.4f, 0.2f}, {15, 0.6f, 1.3f}, {10, 0.6f, 1.3f}}, 2.0f,
              0.5f)},
        {"LevelFailed", Failed()},
        {"Upgrade", Tune(Wave::Square, {{14, 0.0f, 0.08f}, {19, 0.08f, 0.6f}}, 0.8f, 0.45f)},  // the coin
        {"Splash", Splash()},
    };
    return v;
  }();
  return sounds;
}

const std::vector<GameSound>& LevelMusic() {
  static const std::vector<GameSound> music = {
      {"LevelMusic", eng::MusicLoop(-9, {0, 5, 7, 5}, false, 132.0f, 8, 21)},   // C major, brisk
      {"LevelMusic2", eng::MusicLoop(-7, {0, 8, 3, 10}, true, 120.0f, 8, 22)},  // D minor
  };
  return music;
}

const std::vector<GameSound>& MenuMusic() {
  static const std::vector<GameSound> music = {
      {"MenuMusic", eng::MusicLoop(-2, {0, 7, 9, 5}, false, 100.0f, 8, 31)},  // G major, easy
      {"MenuMusic2", eng::MusicLoop(-4, {0, 5, 0, 7}, false, 108.0f, 8, 32)},
  };
  return music;
}

const std::vector<GameSound>& RunSounds() {
  static const std::vector<GameSound> sounds = [] {
    // The fall: a long drop in pitch ending in a knock.
    SynthRecipe fall = Recipe(0.6f, 0.6f,
                              {Layer(Wave::Triangle, 700, 120, 0, 0.45f, 0.3f, 0.5f),
                               Layer(Wave::Sine, 90, 40, 0.4f, 0.2f, 0.12f, 0.0f, 1.2f),
                               Layer(Wave::Noise, 800, 150, 0.4f, 0.15f, 0.1f, 0.0f, 0.8f)},
                              15);
    std::vector<GameSound> v = {
        {"ButtonClick", Click()},
        {"LevelFailed", Failed()},
        {"RunMusic", eng::MusicLoop(-5, {0, 7, 9, 5}, false, 150.0f, 8, 41)},  // E major, driving
        {"RunTryAgain",
         Tune(Wave::Triangle, {{0, 0.0f, 0.25f}, {-5, 0.25f, 0.25f}, {-9, 0.5f, 0.9f}}, 1.5f, 0.45f)},
        {"RunCoin", Tune(Wave::Square, {{23, 0.0f, 0.04f}, {28, 0.04f, 0.08f}}, 0.12f, 0.4f)},
        {"RunPower", Sweep(Wave::Square, 330.0f, 1320.0f, 0.5f, 0.0f, 16)},
        {"RunMagnet", Sweep(Wave::Sine, 500.0f, 990.0f, 0.5f, 14.0f, 17)},
        {"RunFall", fall},
        {"RunLoop", RunningFeet()},
        {"RunLand", Thud(200.0f, 0.2f, 18)},
    };
    return v;
  }();
  return sounds;
}

const std::vector<GameSound>& HorseMenuMusic() {
  static const std::vector<GameSound> music = {
      {"HorseMenuTheme", eng::MusicLoop(3, {0, 5, 7, 0}, false, 96.0f, 8, 51)},  // C major, a gentle canter
  };
  return music;
}

void RegisterSounds(eng::Resources& res, const std::vector<GameSound>& sounds) {
  for (const GameSound& s : sounds) res.RegisterAudioClip(s.name, s.recipe);
}

}  // namespace scenes
