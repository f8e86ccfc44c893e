// The game's own scenes in the desktop window: the goat menu and a village
// level run for a few seconds of real time on the test's X server, each frame
// is really drawn (a picture of many colours, the HUD standing out from the
// sky), and the last one is kept under build/screenshots/ for review.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/render/DesktopHost.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "render/RenderTestUtil.h"
#include "scenes/Scenes.h"

using namespace eng;
using namespace goat_test;

namespace {

class GameSceneWindowTest : public WindowTest {
 protected:
  GameSceneWindowTest() {
    game::SetWorld(&engine);
    scenes::RegisterAll(engine);
  }
  ~GameSceneWindowTest() override { game::SetWorld(nullptr); }

  // Runs the loaded scene for `seconds` of real time and reads the last frame back.
  render::Image Play(const std::string& shotName, double seconds, WindowedResult* result = nullptr) {
    WindowedOptions o;
    o.vsync = false;
    o.sound = false;
    o.maxSeconds = seconds;
    o.screenshotPath = ScreenshotPath(shotName);
    const WindowedResult run = RunWindowed(engine, o);
    if (result) *result = run;
    EXPECT_TRUE(run.ok) << run.error;
    EXPECT_TRUE(run.screenshotWritten);
    auto img = render::ReadPng(o.screenshotPath);
    EXPECT_TRUE(img.has_value()) << "no picture at " << o.screenshotPath;
    return img ? std::move(*img) : render::Image{};
  }

  // The front-most page element shown on screen: the one the player sees on
  // top of everything else at its centre.
  const ScreenTexture* FrontElement() {
    const ScreenTexture* front = nullptr;
    const Rect screen{0, 0, static_cast<float>(engine.screen().width),
                      static_cast<float>(engine.screen().height)};
    for (const ScreenTexture* t : engine.FindObjectsOfType<ScreenTexture>()) {
      if (!t->enabled() || t->color.w < 0.45f) continue;
      const Rect r = t->GetScreenRect();
      if (r.width < 8 || r.height < 8 || !screen.Contains(r.center())) continue;
      if (!front || t->transform()->position().z > front->transform()->position().z) front = t;
    }
    return front;
  }

  static int DistinctColours(const render::Image& img) {
    std::set<unsigned> colours;
    for (int y = 0; y < img.height; y += 4)
      for (int x = 0; x < img.width; x += 4) {
        const glm::u8vec4 p = img.atScreenPoint(x, y);
        colours.insert((unsigned{p.x} << 16) | (unsigned{p.y} << 8) | p.z);
      }
    return static_cast<int>(colours.size());
  }

  void ExpectReallyDrawn(const render::Image& img, glm::vec4 sky) {
    ASSERT_GT(img.width, 0);
    EXPECT_GT(DistinctColours(img), 50) << "the frame is (nearly) one colour";
    const ScreenTexture* front = FrontElement();
    ASSERT_NE(front, nullptr) << "nothing of the pages is on screen";
    const glm::vec2 c = front->GetScreenRect().center();
    EXPECT_FALSE(Near(img.atScreenPoint(static_cast<int>(c.x), static_cast<int>(c.y)), sky, 6))
        << front->gameObject()->name() << " at (" << c.x << ", " << c.y << ") shows the sky";
  }

  Engine engine;
};

// Both scenes clear to this sky.
const glm::vec4 kGameSky{0.55f, 0.75f, 0.95f, 1.0f};

TEST_F(GameSceneWindowTest, TheGoatMenuIsDrawnWithItsPages) {
  ASSERT_TRUE(engine.LoadSceneNow("GoatSelectionScene"));
  const render::Image shot = Play("menu", 3.0);
  ExpectReallyDrawn(shot, kGameSky);
}

TEST_F(GameSceneWindowTest, AVillageLevelIsDrawnWithItsHudAndItsFrameTimeIsRecorded) {
  game::GlobalVariables::mGamePlayMode = game::eGAMEPLAY_MODE::TIMETRAIL;
  engine.prefs().SetInt("tutorialIndex", 1);
  engine.prefs().SetInt("SelectedLevel", 1);
  ASSERT_TRUE(engine.LoadSceneNow("Village_Theme"));
  WindowedResult run;
  const render::Image shot = Play("village", 3.0, &run);
  ExpectReallyDrawn(shot, kGameSky);
  ASSERT_GT(run.frames, 0);
  // A figure for review, not a pass mark: this build carries the sanitizers,
  // so the Release executable runs several times faster.
  const double ms = 1000.0 * run.seconds / static_cast<double>(run.frames);
  RecordProperty("village_frame_ms", std::to_string(ms));
  std::printf("village level at %dx%d, software GL, sanitizer build: %.2f ms a frame (%.0f fps)\n",
              engine.screen().width, engine.screen().height, ms, 1000.0 / ms);
}

}  // namespace
