// The splash movie in the window: the clip fills the screen with its aspect
// kept, on black, and the never-sleep setting reaches the screen saver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/media/MoviePlayer.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/render/DesktopHost.h"
#include "engine/render/MovieView.h"
#include "engine/render/Screenshot.h"
#include "render/RenderTestUtil.h"

using namespace eng;
using namespace goat_test;

namespace {

TEST(FitInsideTest, ThePictureKeepsItsAspectAndIsCentred) {
  struct Case {
    glm::ivec2 picture, viewport;
    glm::vec4 expected;
  };
  const Case cases[] = {
      {{320, 180}, {1280, 800}, {0, 40, 1280, 720}},    // wider screen shape: bars above and below
      {{320, 180}, {800, 1280}, {0, 415, 800, 450}},    // portrait
      {{320, 180}, {1920, 1080}, {0, 0, 1920, 1080}},   // the same shape
      {{100, 400}, {1000, 1000}, {375, 0, 250, 1000}},  // bars left and right
      {{0, 180}, {1280, 800}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec4 r = render::FitInside(c.picture, c.viewport);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(r[i], c.expected[i]) << i;
  }
}

struct Starter : Component {
  void Update() override {
    if (time().frameCount() == 1) {
      SetNeverSleep(engine(), true);
      MoviePlayer::Of(engine()).PlayFullScreen("SplashVideo.mp4");
    }
  }
};

TEST_F(WindowTest, TheSplashClipIsDrawnFullScreenOnBlackWhileTheFramesWait) {
  Engine e;
  LoadScene(e, "Splash", [](Engine& en) { en.CreateObject("starter")->AddComponent<Starter>(); });
  const std::string path = ScreenshotPath("splash-movie");
  std::filesystem::remove(path);
  WindowedOptions o;
  o.vsync = false;
  o.maxFrames = 8;  // far less than the clip's three seconds
  // The clip runs on the real clock: pace the frames so that its fade-in from
  // black has shown the picture by the last one, however fast the machine.
  o.beforeFrame = [](Engine&) {
    SDL_Delay(60);
    return false;
  };
  o.screenshotPath = path;
  const WindowedResult run = RunWindowed(e, o);
  ASSERT_TRUE(run.ok) << run.error;
  EXPECT_EQ(e.time().frameCount(), 1);  // the game's frames waited for the movie
  EXPECT_TRUE(MoviePlayer::Of(e).playing());
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  ASSERT_TRUE(run.screenshotWritten);
  const auto shot = render::ReadPng(path);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 1280);
  ASSERT_EQ(shot->height, 800);
  // 320x180 scaled by 4: 1280x720 with 40-pixel black bars above and below.
  for (int y : {5, 35, 765, 795}) EXPECT_EQ(shot->atScreenPoint(640, y), glm::u8vec4(0, 0, 0, 255)) << y;
  int lit = 0;
  for (int y = 60; y < 740; y += 40)
    for (int x = 20; x < 1280; x += 80) {
      const glm::u8vec4 p = shot->atScreenPoint(x, y);
      lit += (p.x + p.y + p.z) > 60;
    }
  EXPECT_GT(lit, 50);  // the picture is there (its first frames fade in from black)
  SDL_EnableScreenSaver();
}

}  // namespace
