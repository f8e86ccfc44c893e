// Random touches, taps, mouse clicks, keys, joystick axes and buttons fed to
// the menu and the levels for 100,000 frames in all (split by starting scene
// so the parts run side by side). The input roams wherever it leads: into
// levels, pauses, result pages and back through the loading scene. Nothing
// may crash, trip a sanitizer (the test build stops at the first report) or
// let an exception escape a callback.
#include <random>

#include "MenuFixture.h"
#include "support/RandomTaps.h"

namespace {

struct MonkeyCase {
  const char* scene;
  int frames;
  unsigned seed;
};

class MonkeyTest : public MenuTest, public ::testing::WithParamInterface<MonkeyCase> {
 protected:
  std::mt19937 rng;

  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }

  glm::vec2 Target() { return goat_test::RandomTapTarget(engine, rng); }

  void Push(eng::InputEvent::Type type, glm::vec2 at = {}, std::string name = {}, float value = 0.0f) {
    eng::InputEvent e{type};
    e.pos = at;
    e.name = std::move(name);
    e.value = value;
    engine.input().Push(std::move(e));
  }

  std::vector<std::string> ExceptionLines() {
    std::vector<std::string> out;
    for (const std::string& l : engine.log().Lines())
      if (l.rfind("Exception in ", 0) == 0) out.push_back(l);
    return out;
  }
};

TEST_P(MonkeyTest, RandomInputNeverBreaksTheGame) {
  const MonkeyCase& c = GetParam();
  rng.seed(c.seed);
  prefs().SetInt("UnlockedLevels", 6);  // a few goats and levels to reach
  prefs().SetInt("TotalScoreInGame", 12000);
  prefs().SetInt("SelectedLevel", 1);
  ASSERT_TRUE(engine.LoadSceneNow(c.scene));

  bool fingerDown = false, keyDown = false, jumpDown = false, mouseDown = false;
  std::vector<std::string> visited{c.scene};
  for (int frame = 0; frame < c.frames; ++frame) {
    if (fingerDown) {
      if (Chance(0.15f)) {
        Push(eng::InputEvent::Type::TouchUp);
        fingerDown = false;
      } else if (Chance(0.1f)) {
        Push(eng::InputEvent::Type::TouchMove, Target());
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
    if (keyDown) {
      Push(eng::InputEvent::Type::KeyUp, {}, "Escape");
      keyDown = false;
    } else if (Chance(0.004f)) {
      Push(eng::InputEvent::Type::KeyDown, {}, "Escape");
      keyDown = true;
    }
    if (jumpDown) {
      Push(eng::InputEvent::Type::ButtonUp, {}, "Jump");
      jumpDown = false;
    } else if (Chance(0.01f)) {
      Push(eng::InputEvent::Type::ButtonDown, {}, "Jump");
      jumpDown = true;
    }
    if (Chance(0.03f))
      Push(eng::InputEvent::Type::Axis, {}, "Horizontal", Chance(0.3f) ? 0.0f : Uniform(-1.0f, 1.0f));
    if (Chance(0.03f))
      Push(eng::InputEvent::Type::Axis, {}, "Vertical", Chance(0.3f) ? 0.0f : Uniform(-1.0f, 1.0f));
    if (Chance(0.005f)) {
      eng::InputEvent tilt{eng::InputEvent::Type::Tilt};
      tilt.vec = {Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f), -1.0f};
      engine.input().Push(tilt);
    }
    engine.Step(kDt);
    if (engine.activeSceneName() != visited.back()) visited.push_back(engine.activeSceneName());
    if (frame % 5000 == 4999) {
      ASSERT_EQ(ExceptionLines(), std::vector<std::string>{}) << "by frame " << frame;
      engine.log().Clear();
    }
  }
  EXPECT_EQ(ExceptionLines(), std::vector<std::string>{});
  std::string trail;
  for (const std::string& s : visited) trail += s + " ";
  RecordProperty("scenes", trail);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, MonkeyTest,
    ::testing::Values(MonkeyCase{"StartScene", 30000, 11}, MonkeyCase{"Village_Theme", 20000, 12},
                      MonkeyCase{"Jungle_Theme", 20000, 13}, MonkeyCase{"Game", 15000, 14},
                      MonkeyCase{"GameJungle", 15000, 15}),
    [](const ::testing::TestParamInfo<MonkeyCase>& i) { return std::string(i.param.scene); });

}  // namespace
