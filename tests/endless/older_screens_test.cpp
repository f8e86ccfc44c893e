// The older run screens: the end screen that takes the result once, the
// pause screen, the second countdown and the small tools.
#include "engine/core/Camera.h"
#include "game/endless/older/cameraShake.h"
#include "game/endless/older/levelFail.h"
#include "game/endless/older/objectsSlide.h"
#include "game/endless/older/pauseScreen.h"
#include "tests/endless/EndlessFixture.h"

namespace endless_test {
namespace {

using Type = eng::InputEvent::Type;

TEST_F(EndlessTest, TheOlderEndScreenTakesTheRunsResultOnceAndStoresNoBest) {
  Prefs().SetInt("CoinsEarned", 10);
  Prefs().SetInt("Distanceata", 99999);
  LoadRun("EndlessRunOld");
  auto* fail = engine.FindObjectOfType<game::levelFail>();
  ASSERT_NE(fail, nullptr);
  Seconds(1.0);
  Hud()->Coins = 5;
  Runner()->Fall();
  Frames(2);
  EXPECT_TRUE(fail->tempBool);
  EXPECT_EQ(Prefs().GetInt("CoinsEarned"), 15);
  EXPECT_EQ(fail->TotalCoins, 15);
  EXPECT_EQ(fail->TotalDistancePrev, 99999);
  EXPECT_EQ(fail->BestDistance, 99999);
  EXPECT_EQ(engine.Find("Coins")->GetComponent<eng::ScreenText>()->text, "15");
  // A continue, more coins, a second stop: not counted again.
  Tap(Director()->saveMePlay.get());
  Seconds(1.0);
  Hud()->Coins = 9;
  Runner()->Fall();
  Frames(2);
  EXPECT_EQ(Prefs().GetInt("CoinsEarned"), 15);
  EXPECT_EQ(Prefs().GetInt("Distanceata"), 99999);
}

TEST_F(EndlessTest, TheOlderEndScreensReplayButtonHandsOffThroughTheLoadingScene) {
  LoadRun("EndlessRunOld");
  eng::Camera* cam = eng::Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  Frames(1);
  const glm::vec3 replay = engine.Find("replay")->transform().position();
  const glm::vec3 screen = cam->WorldToScreenPoint(replay);
  Touch(Type::TouchDown, {screen.x, screen.y});
  Frames(1);
  EXPECT_EQ(game::Loading::levelName, "Game");
  EXPECT_EQ(game::GlobalVariables::g_sSceneToBeLoaded, "Game");
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
}

TEST_F(EndlessTest, TheOlderPauseScreenPlacesItsButtonsAndCloseResumes) {
  LoadRun("EndlessRunOld");
  auto* pause = engine.FindObjectOfType<game::pauseScreen>();
  ASSERT_NE(pause, nullptr);
  const struct {
    const char* name;
    eng::Rect rect;
  } cases[] = {{"reset", {800.0f, 80, 182, 182}},
               {"mute", {1280.0f / 2.2f, 80, 182, 182}},
               {"home", {64, 80, 182, 182}},
               {"Tgame", {1280.0f / 4.5f, 80, 182, 182}},
               {"closebutton", {1280.0f / 1.4f, 800.0f / 3.8f, 85, 85}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const eng::ScreenTexture* t = nullptr;
    for (eng::ScreenTexture* s : engine.FindObjectsOfType<eng::ScreenTexture>())
      if (s->gameObject()->name() == c.name) t = s;
    ASSERT_NE(t, nullptr);
    const eng::Rect r = t->pixelInset;
    EXPECT_FLOAT_EQ(r.x, c.rect.x);
    EXPECT_FLOAT_EQ(r.y, c.rect.y);
    EXPECT_FLOAT_EQ(r.width, c.rect.width);
    EXPECT_FLOAT_EQ(r.height, c.rect.height);
  }
  engine.time().timeScale = 0.0f;
  // The close button's lower part lies on "reset" (which leaves for the
  // character select): press its upper strip, where it stands alone.
  const eng::Rect close = pause->closeBtn->GetScreenRect();
  const glm::vec2 at(close.x + close.width / 2, close.y + close.height - 5);
  ASSERT_FALSE(pause->resetBtn->HitTest(at));
  Touch(eng::InputEvent::Type::TouchDown, at);
  Touch(eng::InputEvent::Type::TouchUp, at);
  Frames(1);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  EXPECT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_FALSE(engine.sceneChangePending());
  EXPECT_EQ(engine.activeSceneName(), "EndlessRunOld");
}

TEST_F(EndlessTest, TheOlderCountdownAndTheCountingText) {
  LoadRun("EndlessRunOld");
  eng::ScreenText* timer = engine.Find("TimerText")->GetComponent<eng::ScreenText>();
  eng::ScreenText* counter = engine.Find("decrease")->GetComponent<eng::ScreenText>();
  EXPECT_EQ(timer->text, "03");
  Seconds(2.0);
  EXPECT_EQ(timer->text, "02");
  Seconds(6.0);  // 4 s counted: the rest is -1, shown as "01"
  EXPECT_EQ(timer->text, "01");
  EXPECT_FALSE(Logged("TimeUP add appears hear"));  // only the save-me board's countdown says so
  // The counting text: 99 at its tenth frame, then one down every second frame, to 0.
  EXPECT_EQ(counter->text, "0");
  EXPECT_EQ(game::forsaveMe::hidude, 0);
  EXPECT_TRUE(Logged("hidede : 99"));
}

TEST_F(EndlessTest, ObjectsSlideFollowsTheDragAndKeepsGoingToABound) {
  eng::GameObject* target = engine.CreateObject("Target");
  target->transform().SetPosition({-2.0f, 0.0f, 0.0f});
  engine.CreateObject("Slide")->AddComponent<game::objectsSlide>()->targetObj = target;
  Frames(1);
  Touch(Type::TouchDown, {600.0f, 400.0f});
  Frames(1);
  Touch(Type::TouchMove, {500.0f, 400.0f});  // 100 px to the left
  Frames(1);
  Touch(Type::TouchUp, {500.0f, 400.0f});
  Seconds(1.0);
  // diff 100 moves it left at 1 unit a second.
  EXPECT_NEAR(target->transform().position().x, -3.0f, 0.05f);
  Seconds(2.0);
  // At the bound: put back to -4.199 whenever a frame's slide takes it past.
  EXPECT_GE(target->transform().position().x, -4.2f - 1.0f / 64.0f - 1e-4f);
  EXPECT_LE(target->transform().position().x, -4.199f + 1e-4f);
}

TEST_F(EndlessTest, ACameraShakeLastsAbout150FramesAroundItsStartPose) {
  eng::GameObject* cam = engine.CreateObject("Camera");
  cam->transform().SetPosition({1.0f, 2.0f, 3.0f});
  auto* shake = cam->AddComponent<game::cameraShake>();
  Frames(1);
  shake->Shake();
  EXPECT_FLOAT_EQ(shake->shake_intensity, 0.3f);
  int frames = 0;
  float farthest = 0.0f;
  while (shake->shake_intensity > 0.0f && frames < 1000) {
    Frames(1);
    ++frames;
    farthest = std::max(farthest, glm::distance(cam->transform().position(), glm::vec3(1, 2, 3)));
  }
  EXPECT_NEAR(frames, 150, 1);
  EXPECT_GT(farthest, 0.0f);
  EXPECT_LE(farthest, 0.3f + 1e-5f);
}

}  // namespace
}  // namespace endless_test
