// The whole road in one run of the game's own scenes: from build position 0
// through the loading hand-off into the menu, the main menu's Play to the
// level page, level 1, and back to the menu by the pause page's Retry (the
// goat page) and Home (the main menu).
#include <functional>

#include "MenuFixture.h"
#include "game/core/LoadingPage.h"
#include "game/level/flow/GameplayManager.h"

namespace {

class RoadTest : public MenuTest {
 protected:
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) engine.Step(kDt);
    return done();
  }
  bool OverlayGone() { return engine.FindObjectsOfType<game::LoadingPage>(true).empty(); }
  // Waits for the menu behind a loading overlay and for its input lock.
  void ArriveInMenu() {
    // The start scene waits 4 s offline before it opens build position 1.
    ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "GoatSelectionScene"; }, 10.0));
    ASSERT_TRUE(StepUntil([&] { return OverlayGone(); }, 10.0));
    Seconds(2.5);
    menu = game::GoatMenuHandler::Instance();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(game::GlobalVariables::g_bIsAnimationAvaliable);
  }
  // From the menu's main page to level 1, through to play.
  void PlayLevelOne() {
    ASSERT_TRUE(Active("mg_MenuButtonsHandler"));
    Tap("mg_MenuPage_PlayButton");
    Seconds(2.5);
    ASSERT_TRUE(Active("LevelselectionPage"));
    Tap("LevelButton1");
    ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "Village_Theme"; }, 5.0));
    ASSERT_TRUE(StepUntil([&] { return OverlayGone(); }, 10.0));
    Seconds(1.0);
    Tap("TaskOK");
    Seconds(0.5);
    ASSERT_EQ(game::GameplayManager::Instance()->mGameState, game::eGAME_STATE::PlayState);
  }
  void Pause() {
    Tap("PauseButton");
    Seconds(2.0);
    ASSERT_EQ(game::GameplayManager::Instance()->mGameState, game::eGAME_STATE::PauseState);
  }
  std::vector<std::string> ExceptionLines() {
    std::vector<std::string> out;
    for (const std::string& l : engine.log().Lines())
      if (l.rfind("Exception in ", 0) == 0) out.push_back(l);
    return out;
  }
};

TEST_F(RoadTest, StartMenuLevelRetryGoatPageLevelHomeMainMenu) {
  prefs().SetInt("IsPlayerPrefs", 1);  // past the first run: no in-level tutorial
  prefs().SetInt("tutorialIndex", 1);
  prefs().SetInt("TotalScoreInGame", 50);
  prefs().SetInt("TotalGoatEnabled", 1);
  prefs().SetString("IsGotWelcomeGift", "true");  // the terms were accepted in an earlier launch
  ASSERT_TRUE(engine.LoadSceneNow("StartScene"));
  ArriveInMenu();
  EXPECT_EQ(Count("GoatMenuScene: loading is over"), 1u);
  EXPECT_EQ(menu->mCurrentPage, game::eCURRENTPAGE::GoatSelection);

  PlayLevelOne();
  EXPECT_EQ(Pref("SelectedLevel"), 1);
  EXPECT_EQ(game::GlobalVariables::g_iCurrentGoatSelected, 1);

  // Retry: the menu reopens on the goat page, without the main menu.
  Pause();
  Tap("pause_Retry");
  ArriveInMenu();
  EXPECT_EQ(Count("GoatMenuScene: loading is over (retry)"), 1u);
  EXPECT_TRUE(Active("mg_GoatSelectionHandler"));
  EXPECT_FALSE(Active("mg_MenuButtonsHandler"));
  EXPECT_TRUE(game::GoatMenuHandler::isRetryPress);

  // The goat page's play button: the goat page's exit, then the level page.
  Tap("MenuPlayBtn");
  Seconds(2.5);
  ASSERT_TRUE(Active("LevelselectionPage"));
  EXPECT_FALSE(Active("mg_GoatSelectionHandler"));
  EXPECT_FALSE(game::GoatMenuHandler::isRetryPress);
  Tap("LevelButton1");
  ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "Village_Theme"; }, 5.0));
  ASSERT_TRUE(StepUntil([&] { return OverlayGone(); }, 10.0));
  Seconds(1.0);
  Tap("TaskOK");
  Seconds(0.5);

  // Home: the main menu over the goat page.
  Pause();
  Tap("pause_Home");
  ArriveInMenu();
  EXPECT_TRUE(Active("mg_MenuButtonsHandler"));
  EXPECT_EQ(Count("GoatMenuScene: loading is over"), 2u);
  EXPECT_EQ(engine.activeSceneName(), "GoatSelectionScene");
  EXPECT_EQ(ExceptionLines(), std::vector<std::string>{});
}

}  // namespace
