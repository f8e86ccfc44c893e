// In a level frame drawn in the window, the goat stands in the middle third
// of the screen: the follow camera keeps the player's goat in view. The goat
// is painted one plain magenta for the test, so that its pixels can be told
// from the level's.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/MeshRenderer.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/DesktopHost.h"
#include "engine/render/Screenshot.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "game/level/goat/CharacterController1.h"
#include "render/RenderTestUtil.h"
#include "scenes/Scenes.h"

using namespace goat_test;

namespace {

class GoatInViewTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  GoatInViewTest() {
    game::SetWorld(&engine);
    scenes::RegisterAll(engine);
  }
  ~GoatInViewTest() override {
    game::GlobalVariables::mGamePlayMode = mode_;
    game::SetWorld(nullptr);
  }
  eng::Engine engine;

 private:
  game::eGAMEPLAY_MODE mode_ = game::GlobalVariables::mGamePlayMode;
};

bool Magenta(glm::u8vec4 p) {
  const int r = p.x, g = p.y, b = p.z;
  return r > 50 && b > 50 && g * 2 < std::min(r, b) && std::abs(r - b) < 60;
}

TEST_P(GoatInViewTest, TheGoatStandsInTheMiddleThirdOfTheFrame) {
  const std::string scene = GetParam();
  game::GlobalVariables::mGamePlayMode =
      scene == "Game" ? game::eGAMEPLAY_MODE::FREE_ROAM : game::eGAMEPLAY_MODE::TIMETRAIL;
  engine.prefs().SetInt("tutorialIndex", 1);
  engine.prefs().SetInt("SelectedLevel", 1);
  ASSERT_TRUE(engine.LoadSceneNow(scene));
  engine.Step(1.0 / 60.0);
  game::CharacterController1* goat = game::CharacterController1::Instance();
  ASSERT_NE(goat, nullptr);
  int parts = 0;
  for (eng::MeshRenderer* r : goat->gameObject()->GetComponentsInChildren<eng::MeshRenderer>(false)) {
    r->color = {1.0f, 0.0f, 1.0f, 1.0f};
    r->texture.clear();
    ++parts;
  }
  ASSERT_GT(parts, 0) << "the goat has nothing drawn";

  eng::WindowedOptions o;
  o.vsync = false;
  o.sound = false;
  o.maxSeconds = 2.5;  // the camera settles behind the goat
  o.screenshotPath = ScreenshotPath("goat-in-view-" + scene);
  const eng::WindowedResult run = eng::RunWindowed(engine, o);
  ASSERT_TRUE(run.ok) << run.error;
  auto img = eng::render::ReadPng(o.screenshotPath);
  ASSERT_TRUE(img.has_value());

  const int w = img->width, h = img->height;
  long all = 0, middle = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!Magenta(img->atScreenPoint(x, y))) continue;
      ++all;
      if (x >= w / 3 && x < 2 * w / 3 && y >= h / 3 && y < 2 * h / 3) ++middle;
    }
  ASSERT_GT(all, 200) << "the goat is (nearly) not in the frame: " << all << " pixels";
  EXPECT_GE(static_cast<double>(middle), 0.9 * static_cast<double>(all))
      << middle << " of the goat's " << all << " pixels lie in the middle third";
  std::printf("%s: %ld goat pixels, %.0f%% in the middle third\n", scene.c_str(), all,
              100.0 * static_cast<double>(middle) / static_cast<double>(all));
}

INSTANTIATE_TEST_SUITE_P(Levels, GoatInViewTest, ::testing::Values("Village_Theme", "Jungle_Theme", "Game"));

}  // namespace
