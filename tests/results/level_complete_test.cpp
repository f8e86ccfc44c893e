// The level-complete page: the score work of its showing, the unlock and the
// completion counters, its buttons and the back key.
#include "ResultsFixture.h"

namespace {

class LevelCompleteTest : public ResultsTest {
 protected:
  // Looked up on each call, because every load builds a new page and a kept reference would point
  // to the old one.
  game::LevelCompleteHandler& page() { return *parts.levelComplete; }
};

// One win and what the page must show for it; total is also what the wallet must gain.
struct Payout {
  int score;
  float timeLeft;
  const char* bonusText;
  int total;
};

TEST_F(LevelCompleteTest, ScoreAndTimeBonusGoToTheWalletAsOneSixteenBitTotal) {
  // The bonus is 5 points a second and is added before it is rounded. 10.5 s give 52.5: shown as
  // 53, but 1252.5 becomes 1252 and 1253.5 becomes 1254, so the total can be one less than the two
  // numbers shown.
  const Payout cases[] = {
      {1200, 37.4f, "187", 1387},
      {1200, 10.5f, "53", 1252},  // bonus 52.5: shown away from zero, summed to the even neighbour
      {1201, 10.5f, "53", 1254},
      {0, 0.0f, "0", 0},
      {32000, 200.0f, "1000", 32767},  // past the 16-bit range: clamped, not wrapped
      {30000, 553.5f, "2768", 32767},  // 32767.5 rounds to 32768, one past the end
      {32767, 0.0f, "0", 32767},
  };
  for (const Payout& c : cases) {
    // Set anew in each pass, since the win before has already paid into the wallet.
    prefs().SetInt("TotalScoreInGame", 50);
    LoadPlaying();
    WinWith(c.score, c.timeLeft);
    ASSERT_TRUE(page().gameObject()->activeInHierarchy()) << c.score;
    EXPECT_EQ(TextOf(page().lc_ScoreDisplay), std::to_string(c.score));
    EXPECT_EQ(TextOf(page().lc_TimeBonusDisplay), c.bonusText) << c.score << " " << c.timeLeft;
    EXPECT_EQ(TextOf(page().lc_TotalScoreDisplay), std::to_string(c.total)) << c.score << " " << c.timeLeft;
    EXPECT_EQ(page().totalPointsScored, c.total);
    EXPECT_EQ(Wallet(), 50 + c.total) << c.score << " " << c.timeLeft;
    // The warning belongs to clamped totals only. The last case reaches 32767 by its score alone,
    // without leaving the range, and must stay silent.
    EXPECT_EQ(LoggedSome("outside the 16-bit range"), c.total == 32767 && c.score != 32767);
    // Otherwise a warning from this case would still be found in the next one.
    engine.log().Clear();
  }
}

TEST_F(LevelCompleteTest, TheWalletIsCreditedOnceWhateverHappensToThePage) {
  prefs().SetInt("TotalScoreInGame", 50);
  LoadPlaying();
  WinWith(300, 10.0f);
  EXPECT_EQ(Wallet(), 400);
  // Showing the page is what pays, so a second showing must not add the 350 points again or raise
  // the counter to 2.
  page().gameObject()->SetActive(false);
  page().gameObject()->SetActive(true);
  Seconds(2.0);
  EXPECT_EQ(Wallet(), 400);
  EXPECT_EQ(prefs().GetInt("taskIndex", 0), 1);
}

TEST_F(LevelCompleteTest, EachCompletionRaisesTheCounterOfItsTheme) {
  struct Case {
    const char* scene;
    const char* raised;
    const char* kept;
  } cases[] = {{"Village_Theme", "taskIndex", "taskIndex_Jungle"},
               {"Jungle_Theme", "taskIndex_Jungle", "taskIndex"}};
  for (const Case& c : cases) {
    // The two counters start from different values, so mixing them up cannot go unnoticed.
    prefs().SetInt("taskIndex", 4);
    prefs().SetInt("taskIndex_Jungle", 7);
    const int before = prefs().GetInt(c.raised, 0), other = prefs().GetInt(c.kept, 0);
    LoadPlaying(c.scene);
    WinWith(100, 1.0f);
    EXPECT_EQ(prefs().GetInt(c.raised, 0), before + 1) << c.scene;
    EXPECT_EQ(prefs().GetInt(c.kept, 0), other) << c.scene;
  }
}

TEST_F(LevelCompleteTest, CompletingTheHighestUnlockedLevelUnlocksTheNextOne) {
  // Winning level 3 with 3 unlocked opens 4; replaying level 2 with 4 unlocked changes nothing.
  struct Case {
    int unlocked, selected, after;
  } cases[] = {{3, 3, 4}, {4, 2, 4}, {1, 1, 2}};
  for (const Case& c : cases) {
    prefs().SetInt("UnlockedLevels", c.unlocked);
    prefs().SetInt("SelectedLevel", c.selected);
    LoadPlaying();
    WinWith(100, 1.0f);
    Frames(1);  // the page's start
    EXPECT_EQ(prefs().GetInt("UnlockedLevels", 0), c.after) << c.unlocked << " " << c.selected;
  }
}

TEST_F(LevelCompleteTest, WithAnAdManagerThePageReportsItsAction) {
  withAds = true;
  prefs().SetInt("SelectedLevel", 2);
  LoadPlaying();
  WinWith(100, 1.0f);
  Frames(1);
  EXPECT_TRUE(Logged("call add in level 2"));
  EXPECT_TRUE(Logged("----- RunActions pageType=LC Currentlevelnumber0::CurrentPageName"));
}

TEST_F(LevelCompleteTest, NextOpensTheFollowingLevelInTheVillageThroughTheLoadingScene) {
  for (const char* scene : {"Village_Theme", "Jungle_Theme"}) {
    // Next leaves the preference at 3, so each pass has to start again from 2.
    prefs().SetInt("SelectedLevel", 2);
    LoadPlaying(scene);
    WinWith(100, 1.0f);
    // WinWith returns about 0.1 s after the page shows, while the entry still holds the input
    // lock.
    Click(page().lc_Next);  // the page answers during its entry too
    EXPECT_EQ(prefs().GetInt("SelectedLevel", 0), 3) << scene;
    EXPECT_EQ(game::GlobalVariables::g_sSceneToBeLoaded, "Village_Theme") << scene;
    EXPECT_EQ(engine.activeSceneName(), "LoadingScene") << scene;
  }
}

TEST_F(LevelCompleteTest, NextOnTheLastLevelGoesToTheMenuAsHomeDoes) {
  // Taken from the task data, so the test still reaches the last level when levels are added.
  const int last = game::TaskHandler::LevelCount();
  ASSERT_GT(last, 1);
  prefs().SetInt("SelectedLevel", last);
  LoadPlaying();
  WinWith(100, 1.0f);
  Click(page().lc_Next);
  EXPECT_EQ(prefs().GetInt("SelectedLevel", 0), last) << "no level past the last one";
  EXPECT_EQ(game::GlobalVariables::g_sSceneToBeLoaded, "GoatSelectionScene");
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
  EXPECT_TRUE(Logged("g_sHomeButton"));
}

TEST_F(LevelCompleteTest, HomeAndTheBackKeyLeaveForTheMenu) {
  for (bool byKey : {false, true}) {
    prefs().SetInt("SelectedLevel", 2);
    LoadPlaying();
    WinWith(100, 1.0f);
    Seconds(1.2);  // the entry is over
    // The first pass leaves the menu's name here, which would let the second pass succeed without
    // its key press.
    game::GlobalVariables::g_sSceneToBeLoaded.clear();
    if (byKey)
      BackKey();
    else
      Click(page().lc_Home);
    EXPECT_EQ(game::GlobalVariables::g_sSceneToBeLoaded, "GoatSelectionScene") << byKey;
    EXPECT_EQ(engine.activeSceneName(), "LoadingScene") << byKey;
    EXPECT_EQ(prefs().GetInt("SelectedLevel", 0), 2) << byKey;
    EXPECT_FALSE(game::GoatMenuHandler::isRetryPress);
  }
}

TEST_F(LevelCompleteTest, TheEntryHoldsTheInputLockFor1point15Seconds) {
  LoadPlaying();
  WinWith(100, 1.0f);
  // The page showed 0.1 s into this wait (1.5 s after the win).
  EXPECT_TRUE(game::GlobalVariables::g_bIsAnimationAvaliable);
  // In whole frames the page has now been up for 6 + 64 = 70, or 1.094 s, just short of the 1.15
  // s. The next wait adds 6 frames and makes it 1.188 s.
  Seconds(1.0);
  EXPECT_TRUE(game::GlobalVariables::g_bIsAnimationAvaliable);
  Seconds(0.1);
  EXPECT_FALSE(game::GlobalVariables::g_bIsAnimationAvaliable);
  Seconds(0.4);  // the last moves end 1.5 s after the showing
  // Compared exactly: a finished move must land on its end position, not merely near it.
  EXPECT_EQ(page().lc_Next->transform().position(), glm::vec3(0.45f, 0.225f, 5.0f));
  EXPECT_EQ(page().lc_MoreGame->transform().position(), glm::vec3(0.58f, 0.23f, 5.0f));
}

TEST_F(LevelCompleteTest, CompletedVideosAddFiveHundredEachEvenAfterTheLevelIsGone) {
  withAds = true;
  prefs().SetInt("TotalScoreInGame", 0);
  LoadPlaying();
  // A win worth nothing leaves the wallet at 0, so the later amounts are rewards alone.
  WinWith(0, 0.0f);
  Click(page().lc_WatchVideo500);
  game::AdManager* ads = game::AdManager::instance.get();
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(ads->RewardSuccessEvent);
  // A finished video pays 500 and one reported as false pays nothing, so the two calls make 500.
  ads->RewardSuccessEvent(true);
  ads->RewardSuccessEvent(false);
  EXPECT_EQ(Wallet(), 500);
  const std::string totalText = TextOf(page().lc_TotalScoreDisplay);

  Click(page().lc_WatchVideo500);  // a second request
  // The callback is copied because the ad manager belongs to the level scene, which is left before
  // the reward arrives.
  auto reward = ads->RewardSuccessEvent;
  EXPECT_EQ(TextOf(page().lc_TotalScoreDisplay), totalText) << "the page's texts stay";
  // The level is left before the video ends: the reward still lands in the wallet.
  ASSERT_TRUE(engine.LoadSceneNow("GoatSelectionScene"));
  Frames(1);
  // By now the page is gone, so the callback has to manage without it: 500 + 500 = 1000.
  reward(true);
  EXPECT_EQ(Wallet(), 1000);
}

}  // namespace
