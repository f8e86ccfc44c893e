// The time-up page: the credit of its first showing, its entry under the
// input lock, and Retry, Home and the back key through the level controller.
#include "support/GameplayManagerProbe.h"
#include "ResultsFixture.h"

namespace {

using game::eGAME_STATE;

class TimeUpTest : public ResultsTest {
 protected:
  game::TimeUpHandler& page() { return *parts.timeUp; }
};

struct Payout {
  int score;
  float timeLeft;
  const char* bonusText;
  int total;
};

TEST_F(TimeUpTest, TheFirstShowingCreditsScoreAndFiftyCoinsASecond) {
  const Payout cases[] = {
      {640, 0.0f, "0", 640},
      {640, -0.012f, "-1", 639},  // the countdown's last value, just below 0: bonus -0.6
      {300, 61.2f, "3060", 3360},
      {32000, 100.0f, "5000", 32767},  // clamped to the 16-bit range
  };
  for (const Payout& c : cases) {
    prefs().SetInt("TotalScoreInGame", 50);
    LoadPlaying();
    EXPECT_EQ(Wallet(), 50) << "standing active at load is not a showing";
    LoseWith(c.score, c.timeLeft);
    ASSERT_TRUE(page().gameObject()->activeInHierarchy());
    EXPECT_EQ(TextOf(page().lc_ScoreDisplay), std::to_string(c.score));
    EXPECT_EQ(TextOf(page().lc_TimeBonusDisplay), c.bonusText) << c.timeLeft;
    EXPECT_EQ(TextOf(page().lc_TotalScoreDisplay), std::to_string(c.total)) << c.score << " " << c.timeLeft;
    EXPECT_EQ(Wallet(), 50 + c.total) << c.score << " " << c.timeLeft;
    EXPECT_EQ(LoggedSome("outside the 16-bit range"), c.total == 32767);
    engine.log().Clear();
  }
}

TEST_F(TimeUpTest, ShowingThePageAgainCreditsNothingMore) {
  prefs().SetInt("TotalScoreInGame", 0);
  LoadPlaying();
  LoseWith(640, 0.0f);
  page().gameObject()->SetActive(false);
  page().gameObject()->SetActive(true);
  Seconds(3.0);
  EXPECT_EQ(Wallet(), 640);
}

// A level whose time-up page wakes with the scene (built before the level
// controller): that enable is no showing, the fail routine's is.
TEST(TimeUpAtLoad, APageThatWokeWithTheLevelCreditsAtTheFailShowingOnly) {
  eng::Engine engine;
  game::SetWorld(&engine);
  engine.AddService<eng::TweenService>();
  game::TimeUpHandler* page = nullptr;
  game::GameplayManager* gm = nullptr;
  engine.scenes().Register("Village_Theme", [&](eng::Engine& e) {
    auto* timeOut = e.CreateObject("TimeOut");
    page = timeOut->AddComponent<game::TimeUpHandler>();
    gm = e.CreateObject("GameplayManager")->AddComponent<game::GameplayManager>();
    gm->TimeOut = timeOut;
  });
  engine.prefs().SetInt("TotalScoreInGame", 10);
  ASSERT_TRUE(engine.LoadSceneNow("Village_Theme"));
  engine.Step(1.0 / 64.0);
  engine.prefs().SetInt("CurrentScoreForLevel", 200);
  EXPECT_FALSE(page->gameObject()->activeSelf());
  EXPECT_EQ(engine.prefs().GetInt("TotalScoreInGame", 0), 10);
  EXPECT_EQ(page->totalPointsScored, 0);

  game::GameplayManagerProbe::SetState(*gm, eGAME_STATE::GameOverState);
  gm->OnTimeUp();
  for (int i = 0; i < 110; ++i) engine.Step(1.0 / 64.0);
  EXPECT_TRUE(page->gameObject()->activeSelf());
  EXPECT_EQ(engine.prefs().GetInt("TotalScoreInGame", 0), 210);
  game::SetWorld(nullptr);
}

TEST_F(TimeUpTest, ButtonsWaitForTheEntryWhileTheBackKeyRetriesAtOnce) {
  LoadPlaying();
  LoseWith(100, 0.0f);  // shown 0.1 s ago
  Seconds(0.5);
  // The buttons are still coming in; put Retry where it lands and tap it.
  page().mg_Retry->transform().SetPosition({0.45f, 0.225f, 5.0f});
  Tap(page().mg_Retry);
  Seconds(0.3);
  EXPECT_EQ(engine.activeSceneName(), "Village_Theme") << "a tap under the entry's lock does nothing";

  BackKey();
  EXPECT_TRUE(game::GoatMenuHandler::isRetryPress);
  EXPECT_EQ(game::GlobalVariables::g_sSceneToBeLoaded, "GoatSelectionScene");
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
}

TEST_F(TimeUpTest, RetryAndHomeAnswerOnceTheEntryHasEnded) {
  struct Case {
    bool retry;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    game::GoatMenuHandler::isRetryPress = false;
    LoadPlaying();
    LoseWith(100, 0.0f);
    EXPECT_TRUE(game::GlobalVariables::g_bIsAnimationAvaliable);
    Seconds(1.9);  // 2.0 s after the showing
    EXPECT_TRUE(game::GlobalVariables::g_bIsAnimationAvaliable);
    Seconds(0.1);
    EXPECT_FALSE(game::GlobalVariables::g_bIsAnimationAvaliable) << "released 2.05 s after the showing";
    Seconds(0.4);  // every button in place
    Tap(c.retry ? page().mg_Retry : page().mg_Home);
    Seconds(0.2);  // the press animation
    EXPECT_EQ(game::GoatMenuHandler::isRetryPress, c.retry);
    EXPECT_EQ(game::GlobalVariables::g_sSceneToBeLoaded, "GoatSelectionScene");
    EXPECT_EQ(engine.activeSceneName(), "LoadingScene") << c.retry;
  }
}

TEST_F(TimeUpTest, WithAnAdManagerTheShownPageReportsTheFailAction) {
  withAds = true;
  LoadPlaying();
  EXPECT_FALSE(Logged("----- RunActions pageType=LF Currentlevelnumber0::CurrentPageName"));
  LoseWith(100, 0.0f);
  EXPECT_TRUE(Logged("----- RunActions pageType=LF Currentlevelnumber0::CurrentPageName"));
}

}  // namespace
