// Clips synthesised from recipes, their registration, and the game's sounds.
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "scenes/Sounds.h"

using namespace eng;

namespace {

constexpr int kRate = 8000;

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

int Crossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to && i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

SynthRecipe OneLayer(Wave wave, float from, float to, float length = 1.0f) {
  SynthRecipe r;
  r.length = length;
  r.peak = 0.5f;
  SynthLayer l;
  l.wave = wave;
  l.from = from;
  l.to = to;
  l.length = length;
  l.sustain = 1.0f;
  r.layers = {l};
  return r;
}

TEST(Synth, ALayerSweepsItsPitchAndTheMixPeaksWhereAsked) {
  const std::vector<float> s = Synthesize(OneLayer(Wave::Sine, 200, 800), kRate);
  ASSERT_EQ(s.size(), static_cast<size_t>(kRate));
  EXPECT_NEAR(Peak(s), 0.5f, 1e-4f);
  // A tenth of a second at each end: about 2 x 200 x 0.1 and 2 x 800 x 0.1 crossings.
  EXPECT_NEAR(Crossings(s, 0, kRate / 10), 2 * 200 * 0.1 * 1.07, 6);
  EXPECT_NEAR(Crossings(s, kRate * 9 / 10, kRate), 2 * 800 * 0.1 * 0.97, 10);
  EXPECT_FLOAT_EQ(s.front(), 0.0f) << "faded in";
  EXPECT_FLOAT_EQ(s.back(), 0.0f) << "faded out";
  EXPECT_EQ(Synthesize(OneLayer(Wave::Sine, 200, 800), kRate), s) << "the same every time";
}

TEST(Synth, EnvelopesSpansNoiseAndSilence) {
  SynthRecipe r = OneLayer(Wave::Noise, 3000, 3000);
  r.layers[0].start = 0.5f;
  r.layers[0].length = 0.25f;
  r.layers[0].decay = 0.05f;
  r.layers[0].sustain = 0.0f;
  const std::vector<float> s = Synthesize(r, kRate);
  EXPECT_EQ(Peak({s.begin(), s.begin() + kRate / 2}), 0.0f) << "nothing before the layer starts";
  EXPECT_GT(Peak({s.begin() + kRate / 2, s.begin() + kRate / 2 + 200}), 0.2f) << "noise at its start";
  EXPECT_EQ(Peak({s.begin() + kRate * 6 / 10, s.end()}), 0.0f) << "decayed to a sustain of 0";
  SynthRecipe quiet = OneLayer(Wave::Saw, 300, 300);
  quiet.layers[0].volume = 0.0f;
  const std::vector<float> q = Synthesize(quiet, kRate);
  EXPECT_EQ(Peak(q), 0.0f);
  EXPECT_TRUE(Synthesize(OneLayer(Wave::Sine, 1, 1, 0.0f), kRate).empty());
}

TEST(Synth, AMusicLoopLastsWholeBarsAndEndsQuietEnoughToLoop) {
  const SynthRecipe r = MusicLoop(0, {0, 5, 7}, false, 120.0f, 4, 3);
  EXPECT_FLOAT_EQ(r.length, 4 * 4 * 0.5f);
  const std::vector<float> s = Synthesize(r, kRate);
  EXPECT_NEAR(Peak(s), r.peak, 1e-4f);
  EXPECT_LT(std::abs(s.back() - s.front()), 0.02f);
  EXPECT_NE(Fingerprint(r), Fingerprint(MusicLoop(0, {0, 5, 7}, false, 120.0f, 4, 4)))
      << "the seed picks the tune";
}

TEST(Synth, RegisteringARecipeAgainKeepsItsSamplesAndAnotherReplacesThem) {
  Engine e;
  Resources& res = Resources::Of(e);
  const AudioClip& clip = res.RegisterAudioClip("Bleep", OneLayer(Wave::Square, 500, 500, 0.25f), kRate);
  ASSERT_TRUE(clip.synthesized);
  EXPECT_EQ(clip.sampleCount(), kRate / 4);
  EXPECT_FLOAT_EQ(clip.length, 0.25f);
  EXPECT_EQ(clip.Sample(100), (*clip.synthesized)[100]);
  const auto* made = clip.synthesized.get();
  const auto loaded = res.LoadAudioClip("Bleep");
  res.RegisterAudioClip("Bleep", OneLayer(Wave::Square, 500, 500, 0.25f), kRate);
  EXPECT_EQ(loaded->synthesized.get(), made) << "not made again";
  res.RegisterAudioClip("Bleep", OneLayer(Wave::Square, 600, 600, 0.5f), kRate);
  EXPECT_NE(loaded->synthesized.get(), made);
  EXPECT_FLOAT_EQ(loaded->length, 0.5f) << "sources holding the clip hear the new one";
  res.RegisterAudioClip("Bleep", 0.1f, 440.0f, kRate);
  EXPECT_FALSE(loaded->synthesized) << "a plain tone again";
  EXPECT_EQ(loaded->sampleCount(), kRate / 10);
}

TEST(GameSounds, EveryClipTheGamePlaysIsMadeAndSoundsItsOwn) {
  Engine e;
  Resources& res = Resources::Of(e);
  std::map<std::string, std::string> prints;  // fingerprint -> the clip's name
  for (const auto* list : {&scenes::EffectSounds(), &scenes::LevelMusic(), &scenes::MenuMusic(),
                           &scenes::RunSounds(), &scenes::HorseMenuMusic()}) {
    scenes::RegisterSounds(res, *list);
    for (const scenes::GameSound& s : *list) {
      const auto clip = res.LoadAudioClip(s.name);
      ASSERT_TRUE(clip && clip->synthesized) << s.name;
      EXPECT_GT(clip->length, 0.02f) << s.name;
      EXPECT_NEAR(Peak(*clip->synthesized), s.recipe.peak, 1e-3f) << s.name;
      // A name shared by two scenes ("ButtonClick") is the same sound in both;
      // two names never sound alike.
      const auto [it, fresh] = prints.emplace(Fingerprint(s.recipe), s.name);
      EXPECT_TRUE(fresh || it->second == s.name) << s.name << " sounds like " << it->second;
    }
  }
  for (const char* name :
       {"ButtonClick", "HitSteel",    "HitBox",        "HitWood",           "HitTrafficLight", "OnHit",
        "GoatWalk",    "GoatNoise",   "GoatAttack",    "AchievementJingle", "LevelComplete",   "LevelFailed",
        "Upgrade",     "Splash",      "LevelMusic",    "LevelMusic2",       "MenuMusic",       "MenuMusic2",
        "RunMusic",    "RunTryAgain", "RunCoin",       "RunPower",          "RunMagnet",       "RunFall",
        "RunLoop",     "RunLand",     "HorseMenuTheme"})
    EXPECT_TRUE(res.LoadAudioClip(name)) << name;
  // The music loops are long enough not to tire at once, short enough to make quickly.
  for (const char* name :
       {"LevelMusic", "LevelMusic2", "MenuMusic", "MenuMusic2", "RunMusic", "HorseMenuTheme"}) {
    const float len = res.LoadAudioClip(name)->length;
    EXPECT_GT(len, 10.0f) << name;
    EXPECT_LT(len, 30.0f) << name;
  }
}

}  // namespace
