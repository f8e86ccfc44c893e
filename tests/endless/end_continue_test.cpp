// The end of a run in the run scene: the save-me board, the continue for a
// key, the try-again board with its payment, the best distance and the help
// hand of the first run.
#include "engine/physics/Rigidbody.h"
#include "tests/endless/EndlessFixture.h"

namespace endless_test {
namespace {

class EndTest : public EndlessTest {
 protected:
  eng::Rigidbody* Body() { return Runner()->GetComponent<eng::Rigidbody>(); }
  bool SaveMe() { return Shown(Director()->saveMeGUI); }
  bool TryAgain() { return Shown(Director()->TryAgainGUI); }
  bool PauseButtonShown() { return Director()->pauseButton->gameObject()->activeSelf(); }
};

TEST_F(EndTest, AKeyBuysAContinueWithinTheCountdown) {
  LoadRun();
  Seconds(2.0);
  game::PlyerMStright* r = Runner();
  EXPECT_EQ(game::PlyerMStright::totalKeysNSR, 10);  // every run starts with ten
  const glm::vec3 at = r->transform()->position();
  r->Fall();
  Frames(1);
  EXPECT_TRUE(r->StopRun);
  EXPECT_TRUE(Body()->isKinematic());
  EXPECT_TRUE(SaveMe());
  EXPECT_FALSE(TryAgain());
  EXPECT_FALSE(PauseButtonShown());
  EXPECT_EQ(Director()->totalKeysAva->text, "10");
  Seconds(2.5);
  Tap(Director()->saveMePlay.get());
  Frames(2);
  EXPECT_FALSE(SaveMe());
  EXPECT_TRUE(PauseButtonShown());
  EXPECT_EQ(game::PlyerMStright::totalKeysNSR, 9);
  EXPECT_EQ(Prefs().GetInt("totalKeys"), 9);
  EXPECT_FALSE(r->StopRun);
  EXPECT_FALSE(Body()->isKinematic());
  EXPECT_TRUE(r->GameTesting);  // 3.5 s of grace
  // Put back 240 behind where it stood (less the back-off), at height 15.
  EXPECT_LT(r->transform()->position().z, at.z - 239.0f + 20.0f);
  EXPECT_GT(r->transform()->position().y, 10.0f);
  Seconds(3.4);
  EXPECT_TRUE(r->GameTesting);
  Seconds(0.2);
  EXPECT_FALSE(r->GameTesting);
  Seconds(2.0);
  EXPECT_FALSE(TryAgain());  // the countdown was cancelled
}

TEST_F(EndTest, AfterAPitContinueGravityComesBackFiveSecondsLater) {
  LoadRun();
  game::PlyerMStright* r = Runner();
  const glm::vec3 p = r->transform()->position();
  r->transform()->SetPosition({p.x, -4500.0f, p.z});
  ASSERT_TRUE(StepUntil([&] { return SaveMe(); }, 1.0));
  EXPECT_FALSE(Body()->useGravity());
  Tap(Director()->saveMePlay.get());
  Frames(2);
  ASSERT_FALSE(r->StopRun);
  Seconds(4.8);
  EXPECT_FALSE(Body()->useGravity());
  EXPECT_FALSE(Logged("restored gravity"));
  Seconds(0.3);
  EXPECT_TRUE(Body()->useGravity());
  EXPECT_TRUE(Logged("restored gravity"));
}

TEST_F(EndTest, WithoutAKeyOrAContinueTheRunEndsOnTheTryAgainBoard) {
  const struct {
    const char* what;
    int keys;
    double tryAgainAfter;  // seconds from the fall
  } cases[] = {{"no key left: at once", 0, 0.0}, {"keys but no tap: after the countdown", 10, 3.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadRun();
    game::PlyerMStright::totalKeysNSR = c.keys;
    Runner()->Fall();
    Frames(1);
    EXPECT_EQ(SaveMe(), c.keys > 0);
    if (c.tryAgainAfter > 0) {
      Seconds(c.tryAgainAfter - 0.1);
      EXPECT_FALSE(TryAgain());
      Seconds(0.15);
    }
    EXPECT_TRUE(TryAgain());
    EXPECT_FALSE(SaveMe());
    EXPECT_FALSE(PauseButtonShown());
  }
}

TEST_F(EndTest, TheBoardPaysTheRunsCoinsOnceAndRaisesTheBestOnlyWhenBeaten) {
  const struct {
    int storedBest;
    bool beaten;
  } cases[] = {{0, true}, {99999, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storedBest);
    Prefs().SetInt("bestDist", c.storedBest);
    Prefs().SetInt("TotalScoreInGame", 100);
    Prefs().SetInt("totalcoins", 5);
    LoadRun();
    Seconds(1.0);
    Hud()->Coins = 7;
    game::PlyerMStright::totalKeysNSR = 0;
    Runner()->Fall();
    const int distance = Camera()->distanceTraveled;
    EXPECT_EQ(Prefs().GetInt("bestDist"), c.beaten ? distance : c.storedBest);  // raised at the fall
    Seconds(5.0);
    ASSERT_TRUE(TryAgain());
    EXPECT_EQ(Prefs().GetInt("TotalScoreInGame"), 107);
    EXPECT_EQ(Prefs().GetInt("totalcoins"), 12);
    EXPECT_EQ(Director()->coinsCollected->text, "7");
    EXPECT_EQ(Director()->distanceTravelled->text, std::to_string(distance));
    EXPECT_EQ(Director()->bestDistance->text, std::to_string(c.beaten ? distance : c.storedBest));
  }
}

TEST_F(EndTest, TheCountdownReadsThreeTwoOneAtHalfTheClock) {
  LoadRun();
  Runner()->Fall();
  Frames(2);
  eng::ScreenText* text = engine.Find("MyTime")->GetComponent<eng::ScreenText>();
  EXPECT_EQ(text->text, "03");
  Seconds(2.0);  // one second counted
  EXPECT_EQ(text->text, "02");
  Seconds(0.95);
  EXPECT_EQ(text->text, "02");  // the board closes before the text reaches "01"
  Seconds(0.1);
  EXPECT_TRUE(Shown(Director()->TryAgainGUI));
}

TEST_F(EndTest, TheHelpHandPlaysOnlyOnTheFirstRunOfAFreshSave) {
  LoadRun();
  eng::ScreenTexture* hand = Director()->help1.get();
  Seconds(1.2);
  EXPECT_GT(hand->color.w, 0.5f);
  EXPECT_EQ(Prefs().GetString("something"), "false");
  // Retry: the same scene again, the hand stays hidden.
  LoadRun();
  hand = Director()->help1.get();
  Seconds(1.2);
  EXPECT_EQ(hand->color.w, 0.0f);
}

TEST_F(EndTest, AnOldSaveGetsNoHelpHandEvenOnTheFirstRun) {
  Prefs().SetString("something", "false");
  LoadRun();
  Seconds(1.2);
  EXPECT_EQ(Director()->help1->color.w, 0.0f);
}

}  // namespace
}  // namespace endless_test

namespace endless_test {
namespace {

TEST_F(EndTest, TheBoardsLeaveThroughTheLoadingScene) {
  const struct {
    const char* what;
    bool paused;  // from the pause board, else from the try-again board
    bool home;
    const char* target;
  } cases[] = {{"try-again Home", false, true, "GoatSelectionScene"},
               {"try-again Retry", false, false, "EndlessRun"},
               {"pause Home", true, true, "GoatSelectionScene"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game::GlobalVariables::g_sSceneToBeLoaded = "";
    LoadRun();
    game::LoopTrackCs* d = Director();
    if (c.paused) {
      Tap(d->pauseButton.get());
      Frames(2);
      ASSERT_EQ(engine.time().timeScale, 0.0f);
      Tap(d->pauseHome.get());
    } else {
      game::PlyerMStright::totalKeysNSR = 0;
      Runner()->Fall();
      Frames(1);
      ASSERT_TRUE(TryAgain());
      Tap(c.home ? d->TryAgainHome.get() : d->TryAgainReset.get());
    }
    Frames(2);
    EXPECT_EQ(game::GlobalVariables::g_sSceneToBeLoaded, c.target);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
  }
}

}  // namespace
}  // namespace endless_test
