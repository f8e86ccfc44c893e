// Random presses, drags and releases on the horse menus with every scene of
// the game registered, so the input roams wherever it leads (the loading
// scene, the free-roam level, back through "Menu"). Half the presses aim at
// a screen button or a 3D button in view. Nothing may let an exception
// escape a callback, the horse wallet never goes below what it held or
// below 0, and the count of unlocked characters never falls.
#include <random>
#include <set>

#include "HorseFixture.h"
#include "game/core/GameEnums.h"
#include "scenes/Scenes.h"

namespace horse {
namespace {

using game::GameEnums;

struct MonkeyCase {
  const char* scene;
  int frames;
  unsigned seed;
};

class HorseMonkeyTest : public ::testing::TestWithParam<MonkeyCase> {
 protected:
  HorseMonkeyTest() {
    game::SetWorld(&engine);
    engine.screen().width = 1280;
    engine.screen().height = 800;
    scenes::RegisterAll(engine);
  }
  ~HorseMonkeyTest() override {
    game::GlobalVariables::g_sSceneToBeLoaded = saved_.target;
    game::Loading::levelName = saved_.levelName;
    game::characterSelTween::index = saved_.index;
    game::characterSelTween::charSelected = saved_.charSelected;
    game::HorseSelectionTween::horseIndex = saved_.horseIndex;
    game::MenuPage::showSettings = saved_.showSettings;
    game::SetWorld(nullptr);
  }
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }

  glm::vec2 Target() {
    const float w = 1280.0f, h = 800.0f;
    if (Chance(0.5f)) {
      std::vector<glm::vec2> spots;
      for (const eng::ScreenTexture* t : engine.FindObjectsOfType<eng::ScreenTexture>()) {
        const glm::vec2 c = t->GetScreenRect().center();
        if (c.x >= 0 && c.x < w && c.y >= 0 && c.y < h) spots.push_back(c);
      }
      if (const eng::Camera* cam = eng::Camera::main(engine))
        for (const eng::Collider* c : engine.FindObjectsOfType<eng::Collider>()) {
          const glm::vec3 p = cam->WorldToScreenPoint(c->transform()->TransformPoint(c->center()));
          if (p.z > 0 && p.x >= 0 && p.x < w && p.y >= 0 && p.y < h) spots.emplace_back(p.x, p.y);
        }
      if (!spots.empty()) return spots[std::uniform_int_distribution<size_t>(0, spots.size() - 1)(rng)];
    }
    return {Uniform(0.0f, w), Uniform(0.0f, h)};
  }
  void Push(eng::InputEvent::Type type, glm::vec2 at) {
    eng::InputEvent e{};
    e.type = type;
    e.pos = at;
    engine.input().Push(e);
  }

  eng::Engine engine;
  std::mt19937 rng;

 private:
  struct Saved {
    std::string target = game::GlobalVariables::g_sSceneToBeLoaded;
    std::string levelName = game::Loading::levelName;
    int index = game::characterSelTween::index;
    std::string charSelected = game::characterSelTween::charSelected;
    int horseIndex = game::HorseSelectionTween::horseIndex;
    bool showSettings = game::MenuPage::showSettings;
  } saved_;
};

TEST_P(HorseMonkeyTest, RandomInputNeverBreaksTheMenusOrTheWallet) {
  const MonkeyCase& c = GetParam();
  rng.seed(c.seed);
  engine.prefs().SetInt(GameEnums::Coins, 400000);
  ASSERT_TRUE(engine.LoadSceneNow(c.scene));
  bool down = false;
  glm::vec2 pressedAt{0.0f};
  int coins = 400000, count = 0;
  std::set<std::string> visited;
  for (int frame = 0; frame < c.frames; ++frame) {
    if (!down && Chance(0.05f)) {
      pressedAt = Target();
      Push(eng::InputEvent::Type::TouchDown, pressedAt);
      down = true;
    } else if (down && Chance(0.05f)) {
      Push(eng::InputEvent::Type::TouchMove, {Uniform(0, 1280), Uniform(0, 800)});
    } else if (down && Chance(0.2f)) {
      Push(eng::InputEvent::Type::TouchUp, Chance(0.6f) ? pressedAt : Target());  // mostly taps
      down = false;
    }
    engine.Step(kFrame);
    visited.insert(engine.activeSceneName());
    const int nowCoins = engine.prefs().GetInt(GameEnums::Coins);
    const int nowCount = engine.prefs().GetInt(GameEnums::TotalUnlockedChars);
    ASSERT_GE(nowCoins, 0) << "frame " << frame;
    ASSERT_LE(nowCoins, coins) << "frame " << frame;
    ASSERT_GE(nowCount, count) << "frame " << frame;
    coins = nowCoins;
    count = nowCount;
  }
  for (const std::string& l : engine.log().Lines()) EXPECT_NE(l.rfind("Exception in ", 0), 0u) << l;
  EXPECT_GT(visited.size(), 1u);  // the input found a way out
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, HorseMonkeyTest,
    ::testing::Values(MonkeyCase{"Menu", 6000, 21}, MonkeyCase{"HorseSelection", 6000, 22},
                      MonkeyCase{"characterSelection", 6000, 23}, MonkeyCase{"StorePage", 6000, 24}),
    [](const ::testing::TestParamInfo<MonkeyCase>& i) { return std::string(i.param.scene); });

}  // namespace
}  // namespace horse
