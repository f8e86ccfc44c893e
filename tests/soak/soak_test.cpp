// Every registered scene under random input: taps (half of them aimed at
// something on the screen), drags, mouse clicks, keys, stick axes, the jump
// button and tilt, with a load of another registered scene now and then.
// Nothing may trip a sanitizer (the test build stops at the first report) or
// let an exception escape a callback (an "Exception in " log line).
//
// The scene list is read from the registry, so a scene registered later joins
// by itself. GOAT_SOAK_FRAMES sets the frames per scene (CI: a short run;
// `make soak`: 100,000), GOAT_SOAK_SEED the seed (each scene adds its build
// position to it). The seed is printed, so a failing run can be repeated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/RandomTaps.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Widgets.h"
#include "game/core/World.h"
#include "scenes/Scenes.h"

namespace {

constexpr double kDt = 1.0 / 64.0;
constexpr long kDefaultFrames = 3000;
constexpr unsigned kDefaultSeed = 20261231;

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  return (*end == '\0' && n > 0) ? n : fallback;
}

std::vector<std::string> RegisteredScenes() {
  eng::Engine engine;
  scenes::RegisterAll(engine);
  std::vector<std::string> names;
  for (int i = 0; i < engine.scenes().count(); ++i) names.push_back(*engine.scenes().NameAt(i));
  return names;
}

class SoakTest : public ::testing::TestWithParam<std::string> {
 protected:
  SoakTest() {
    game::SetWorld(&engine);
    engine.SetPrefs(std::make_unique<eng::MemoryPreferenceStore>());
    scenes::RegisterAll(engine);
  }
  ~SoakTest() override { game::SetWorld(nullptr); }

  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }

  glm::vec2 Target() { return goat_test::RandomTapTarget(engine, rng, 20.0f); }  // a few just off the screen

  void Push(eng::InputEvent::Type type, glm::vec2 at = {}, std::string name = {}, float value = 0.0f) {
    eng::InputEvent e{type};
    e.pos = at;
    e.name = std::move(name);
    e.value = value;
    engine.input().Push(std::move(e));
  }

  // One frame's worth of random input; the held finger, key and buttons are
  // released on later frames as a player would.
  void RandomInput() {
    if (fingerDown) {
      if (Chance(0.15f)) {
        Push(eng::InputEvent::Type::TouchUp);
        fingerDown = false;
      } else if (Chance(0.3f)) {
        Push(eng::InputEvent::Type::TouchMove, Target());  // a drag
      }
    } else if (Chance(0.08f)) {
      Push(eng::InputEvent::Type::TouchDown, Target());
      fingerDown = true;
    }
    if (mouseDown) {
      Push(eng::InputEvent::Type::MouseUp);
      mouseDown = false;
    } else if (!fingerDown && Chance(0.02f)) {
      Push(eng::InputEvent::Type::MouseDown, Target());
      mouseDown = true;
    }
    static const char* const kKeys[] = {"Escape", "Space", "Return", "Left", "Right", "Up", "Down", "A"};
    if (!heldKey.empty()) {
      Push(eng::InputEvent::Type::KeyUp, {}, heldKey);
      heldKey.clear();
    } else if (Chance(0.006f)) {
      heldKey = kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(rng)];
      Push(eng::InputEvent::Type::KeyDown, {}, heldKey);
    }
    if (jumpDown) {
      Push(eng::InputEvent::Type::ButtonUp, {}, "Jump");
      jumpDown = false;
    } else if (Chance(0.01f)) {
      Push(eng::InputEvent::Type::ButtonDown, {}, "Jump");
      jumpDown = true;
    }
    for (const char* axis : {"Horizontal", "Vertical"})
      if (Chance(0.03f))
        Push(eng::InputEvent::Type::Axis, {}, axis, Chance(0.3f) ? 0.0f : Uniform(-1.0f, 1.0f));
    if (Chance(0.01f)) {
      eng::InputEvent tilt{eng::InputEvent::Type::Tilt};
      tilt.vec = {Uniform(-1.5f, 1.5f), Uniform(-1.5f, 1.5f), Uniform(-1.5f, 0.5f)};
      engine.input().Push(tilt);
    }
  }

  std::vector<std::string> ExceptionLines() {
    std::vector<std::string> out;
    for (const std::string& l : engine.log().Lines())
      if (l.rfind("Exception in ", 0) == 0) out.push_back(l);
    return out;
  }

  eng::Engine engine;
  std::mt19937 rng;
  bool fingerDown = false, mouseDown = false, jumpDown = false;
  std::string heldKey;
};

TEST_P(SoakTest, RandomInputAndSceneLoadsNeverBreakTheGame) {
  const std::string& scene = GetParam();
  const long frames = EnvNumber("GOAT_SOAK_FRAMES", kDefaultFrames);
  const unsigned seed =
      static_cast<unsigned>(EnvNumber("GOAT_SOAK_SEED", kDefaultSeed)) + engine.scenes().IndexOf(scene);
  std::cout << "soak " << scene << ": seed " << seed << ", " << frames << " frames" << std::endl;
  RecordProperty("seed", std::to_string(seed));
  rng.seed(seed);
  engine.prefs().SetInt("UnlockedLevels", 6);  // a few goats and levels to reach
  engine.prefs().SetInt("TotalScoreInGame", 12000);
  engine.prefs().SetInt("SelectedLevel", 1);
  ASSERT_TRUE(engine.LoadSceneNow(scene));

  std::vector<std::string> trail{scene};
  int loads = 0;
  for (long frame = 0; frame < frames; ++frame) {
    RandomInput();
    if (Chance(1.0f / 1500.0f)) {
      const int to = std::uniform_int_distribution<int>(0, engine.scenes().count() - 1)(rng);
      ASSERT_TRUE(engine.LoadSceneNow(*engine.scenes().NameAt(to))) << "frame " << frame;
      ++loads;
    }
    engine.Step(kDt);
    if (engine.activeSceneName() != trail.back()) trail.push_back(engine.activeSceneName());
    if (frame % 2000 == 1999) {
      ASSERT_EQ(ExceptionLines(), std::vector<std::string>{}) << "seed " << seed << ", by frame " << frame;
      engine.log().Clear();
    }
  }
  EXPECT_EQ(ExceptionLines(), std::vector<std::string>{}) << "seed " << seed;
  std::cout << "soak " << scene << ": " << loads << " loads, " << trail.size() - 1 << " scene changes"
            << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Registry, SoakTest, ::testing::ValuesIn(RegisteredScenes()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           std::string name;
                           for (char c : i.param)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
