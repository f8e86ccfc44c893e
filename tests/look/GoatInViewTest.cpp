// In a level frame drawn in the window, the goat stands in the middle third
// of the screen: the follow camera keeps the player's goat in view. The goat
// is painted one plain magenta for the test, so that its pixels can be told
// from the level's.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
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
  // A timed level opens on its briefing, which covers the goat: OK first.
  for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
  if (auto ok = engine.findScreenElement ? engine.findScreenElement("TaskOK") : std::nullopt) {
    engine.input().Push({eng::InputEvent::Type::TouchDown, 0, *ok});
    engine.Step(1.0 / 60.0);
    engine.input().Push({eng::InputEvent::Type::TouchUp, 0, *ok});
    engine.Step(1.0 / 60.0);
  }

  eng::WindowedOptions o;
  o.vsync = false;
  o.sound = false;
  o.maxSeconds = 2.5;  // the camera settles behind the goat
  o.screenshotPath = ScreenshotPath("goat-in-view-" + scene);
  const eng::WindowedResult run = eng::RunWindowed(engine, o);
  ASSERT_TRUE(run.ok) << run.error;
  auto img = eng::render::ReadPng(o.screenshotPath);
  ASSERT_TRUE(img.has_value());

  // The goat's pixels stand in the middle third across the screen, and their
  // centre in the middle third up and down too.
  const int w = img->width, h = img->height;
  long all = 0, band = 0;
  double sumX = 0, sumY = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!Magenta(img->atScreenPoint(x, y))) continue;
      ++all;
      sumX += x, sumY += y;
      if (x >= w / 3 && x < 2 * w / 3) ++band;
    }
  ASSERT_GT(all, 200) << "the goat is (nearly) not in the frame: " << all << " pixels";
  const glm::vec2 centre(sumX / static_cast<double>(all), sumY / static_cast<double>(all));
  EXPECT_GE(static_cast<double>(band), 0.9 * static_cast<double>(all))
      << band << " of the goat's " << all << " pixels lie in the middle third across";
  EXPECT_GT(centre.x, w / 3.0f);
  EXPECT_LT(centre.x, 2.0f * w / 3.0f);
  EXPECT_GT(centre.y, h / 3.0f) << "the goat's centre stands low in the frame";
  EXPECT_LT(centre.y, 2.0f * h / 3.0f) << "the goat's centre stands high in the frame";
  std::printf("%s: %ld goat pixels, %.0f%% in the middle third across, centre at (%.0f, %.0f) of %dx%d\n",
              scene.c_str(), all, 100.0 * static_cast<double>(band) / static_cast<double>(all), centre.x,
              centre.y, w, h);
}

INSTANTIATE_TEST_SUITE_P(Levels, GoatInViewTest, ::testing::Values("Village_Theme", "Jungle_Theme", "Game"));

}  // namespace
