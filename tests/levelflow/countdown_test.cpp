// The level countdown: its display, its blinking, time-out, and when it runs.
#include <algorithm>

#include "levelflow/FlowFixture.h"

namespace {

using game::GameTimerHandler;
using State = game::eGAME_STATE;

TEST(CountdownDisplay, WholeSecondsRoundedUpAsMinutesAndSeconds) {
  struct Case {
    float remaining;
    const char* shown;
  } cases[] = {
      {180.0f, "03:00"},
      {65.0f, "01:05"},
      {64.99f, "01:05"},
      {64.0f, "01:04"},
      {61.2f, "01:02"},
      {60.0f, "01:00"},
      {59.001f, "01:00"},
      {10.0f, "00:10"},
      {9.5f, "00:10"},
      {1.0f, "00:01"},
      {0.01f, "00:01"},
      {0.0f, "00:00"},
      {600.0f, "10:00"},
      {5999.0f, "99:59"},
      {6000.0f, "100:00"},
      // A last frame that overshoots zero still reads 00:00, never a negative second.
      {-0.3f, "00:00"},
      {-2.5f, "00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameTimerHandler::Format(c.remaining), c.shown) << c.remaining;
}

class CountdownTest : public FlowTest {};

TEST_F(CountdownTest, TakesTheLevelTimeAndTicksOnlyAfterAFullSecondOfPlay) {
  levels = OneLevel(65.0f, 1, 0, 0, 0);
  Load("Village_Theme");
  BackKey();  // confirms the briefing: play starts
  ASSERT_EQ(gm->mGameState, State::PlayState);
  // The countdown woke with the HUD and took the level's 65 s.
  int frames = 0;
  while (timerText()->text == "01:05" && frames < 200) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(timerText()->text, "01:04");
  // One second (64 frames) of play in all, one frame of which ran with the
  // back key's release.
  EXPECT_EQ(frames + 1, 64);
  EXPECT_EQ(timer()->min, 1);
  EXPECT_EQ(timer()->sec, 4);
  EXPECT_FLOAT_EQ(gm->levelCompleteTimer, 64.0f);
}

TEST_F(CountdownTest, BlinksFromFiveSecondsLeftStartingWithTheAlertColour) {
  levels = OneLevel(7.0f, 1, 0, 0, 0);
  LoadPlaying();
  GameTimerHandler* t = timer();
  const glm::vec4 base = t->BaseColor, alert = t->AlertColor;
  ASSERT_NE(base, alert);
  while (t->mf_LevelCompleteTimer > 5.0f) {
    EXPECT_EQ(timerText()->color, base);
    EXPECT_FALSE(t->isColorChange);
    Frames(1);
  }
  // The first frame at 5.0 s left.
  EXPECT_FLOAT_EQ(t->mf_LevelCompleteTimer, 5.0f);
  EXPECT_TRUE(t->isColorChange);
  struct Step {
    int frames;  // further frames to run
    bool alertShown;
  } steps[] = {{0, true}, {63, true}, {1, false}, {63, false}, {1, true}, {64, false}};
  for (const Step& s : steps) {
    Frames(s.frames);
    EXPECT_EQ(timerText()->color, s.alertShown ? alert : base) << t->mf_LevelCompleteTimer;
  }
}

TEST_F(CountdownTest, TimeOutEndsTheLevelOnceAndReadsZero) {
  // 2.01 s is no whole number of frames: the last frame overshoots zero.
  levels = OneLevel(2.01f, 1, 0, 0, 0);
  LoadPlaying();
  Seconds(2.5);
  EXPECT_EQ(gm->mGameState, State::GameOverState);
  EXPECT_EQ(timerText()->text, "00:00");
  // The result pages get the last value as it is, just below zero.
  EXPECT_EQ(gm->levelCompleteTimer, timer()->mf_LevelCompleteTimer);
  EXPECT_LT(gm->levelCompleteTimer, 0.0f);
  EXPECT_GT(gm->levelCompleteTimer, -1.0f / 64.0f);
  Seconds(2.0);
  const auto& lines = engine.log().Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "OnTimeUp"), 1);
  EXPECT_TRUE(gm->TimeOut->activeSelf());  // the time-up page came 1.5 s later
}

TEST_F(CountdownTest, ALevelTimeOfZeroEndsTheLevelInTheFirstFrameOfPlay) {
  levels = OneLevel(0.0f, 1, 0, 0, 0);
  Load("Village_Theme");
  EXPECT_EQ(gm->mGameState, State::TaskState);  // the briefing waits; nothing counts
  engine.input().Push({eng::InputEvent::Type::KeyDown, 0, {}, "Escape"});
  Frames(2);  // the confirming frame, then the countdown's first frame
  EXPECT_EQ(gm->mGameState, State::GameOverState);
  EXPECT_TRUE(engine.log().HasLine("OnTimeUp"));
}

TEST_F(CountdownTest, FreezesOutsidePlayAndGoesOnAfterThePause) {
  levels = OneLevel(30.0f, 1, 0, 0, 0);
  Load("Village_Theme");
  Seconds(2.0);  // the briefing: no countdown yet
  BackKey();
  Seconds(1.0);
  const float beforePause = timer()->mf_LevelCompleteTimer;
  EXPECT_LT(beforePause, 30.0f);
  BackKey();  // pauses
  ASSERT_EQ(gm->mGameState, State::PauseState);
  const float paused = timer()->mf_LevelCompleteTimer;
  Seconds(3.0);
  EXPECT_EQ(timer()->mf_LevelCompleteTimer, paused);
  EXPECT_EQ(paused, beforePause);  // the pausing frame already counts nothing
  BackKey();                       // closes; play resumes when the page's exit ends
  Seconds(2.0);
  ASSERT_EQ(gm->mGameState, State::PlayState);
  EXPECT_LT(timer()->mf_LevelCompleteTimer, paused);
  EXPECT_GT(timer()->mf_LevelCompleteTimer, paused - 2.5f);
}

TEST_F(CountdownTest, FreeRoamHasNoCountdown) {
  Load("Game", game::eGAMEPLAY_MODE::FREE_ROAM);
  Seconds(5.0);
  EXPECT_EQ(gm->mGameState, State::PlayState);
  EXPECT_FALSE(pages.countdown->activeInHierarchy());
  EXPECT_EQ(gm->levelCompleteTimer, 0.0f);
  EXPECT_FALSE(engine.log().HasLine("OnTimeUp"));
  EXPECT_EQ(GameTimerHandler::Instance(), nullptr);
}

TEST_F(CountdownTest, OnItsOwnObjectInFreeRoamItSwitchesItselfOff) {
  // A countdown that is not under the timer image starts even in free roam,
  // and then switches its own object off.
  extra = [this](eng::Engine& e) {
    auto* loose = e.CreateObject("LooseTimer");
    loose->AddComponent<eng::ScreenText>();
    loose->AddComponent<GameTimerHandler>();
  };
  Load("Game", game::eGAMEPLAY_MODE::FREE_ROAM);
  Frames(1);
  eng::GameObject* loose = engine.FindIncludingInactive("LooseTimer");
  ASSERT_NE(loose, nullptr);
  EXPECT_FALSE(loose->activeSelf());
  Seconds(4.0);
  EXPECT_EQ(gm->levelCompleteTimer, 0.0f);
}

}  // namespace
