// The menu controller in its real scene: first-run defaults, goat locks and
// unlocks, the hit-test chain and its input lock, the dispatch of click tags,
// the page moves, the level launch, rewarded videos and the coin unlock.
#include <gmock/gmock.h>

#include "MenuFixture.h"
#include "engine/core/Camera.h"
#include "engine/tween/TweenService.h"
#include "game/ads/AdManager.h"
#include "game/level/flow/TaskHandler.h"
#include "game/menu/MenuPageCameraScript.h"

using game::eCURRENTPAGE;
using game::eGAME_THEME;
using game::eGAMEPLAY_MODE;
using game::GlobalVariables;
using ::testing::ElementsAre;

namespace {

// ---------------------------------------------------------------- first run

TEST_F(MenuTest, FirstRunWritesTheDefaultsOnceWithTheMarkerLast) {
  // UnlockedLevels is checked by value here but left out of the write-order list below, which
  // covers the first-run keys alone.
  LoadMenu();
  EXPECT_EQ(Pref("UnlockedLevels"), 1);
  EXPECT_EQ(Pref("tutorialIndex"), 0);
  EXPECT_EQ(Wallet(), 50);
  EXPECT_EQ(Pref("TotalGoatEnabled"), 1);
  EXPECT_EQ(Pref("FreeModePurchased"), 1);
  EXPECT_EQ(Pref("WatchVideoTo5"), 5);
  EXPECT_EQ(Pref("WatchVideoTo7"), 7);
  EXPECT_EQ(Pref("WatchVideoTo10"), 10);
  std::vector<std::string> defaults;
  // Other writes made during the load are filtered out, so the comparison sees just the first-run
  // keys, in the order they were stored. With IsPlayerPrefs last, a first run cut short before the
  // end leaves no marker behind, and the next visit writes the defaults again.
  for (const std::string& k : store->writes)
    if (k == "tutorialIndex" || k == "TotalScoreInGame" || k == "TotalGoatEnabled" ||
        k == "FreeModePurchased" || k.rfind("WatchVideoTo", 0) == 0 || k == "IsPlayerPrefs")
      defaults.push_back(k);
  EXPECT_THAT(defaults,
              ElementsAre("tutorialIndex", "TotalScoreInGame", "TotalGoatEnabled", "FreeModePurchased",
                          "WatchVideoTo5", "WatchVideoTo7", "WatchVideoTo10", "IsPlayerPrefs"));

  // A later visit leaves them alone.
  prefs().SetInt("TotalScoreInGame", 777);
  // 777 coins and tutorial index 1 both differ from the defaults 50 and 0, so a second round of
  // default writes would show up in the values.
  prefs().SetInt("tutorialIndex", 1);
  // Emptying the write list limits the marker count at the end to what the second visit stores.
  store->writes.clear();
  LoadMenu();
  menu->GoatMenuScene();
  EXPECT_EQ(Wallet(), 777);
  EXPECT_EQ(Pref("tutorialIndex"), 1);
  EXPECT_EQ(std::count(store->writes.begin(), store->writes.end(), "IsPlayerPrefs"), 0);
}

// The mode and theme are static and outlive a scene, so both are set to other values before
// loading: finding TIMETRAIL and VILLAGE afterwards proves that the load itself resets them.
// Without the reset, a free-roam choice from an earlier visit would decide the scene of the next
// level.
TEST_F(MenuTest, EveryVisitResetsModeAndThemeAndOpensTheGoatPage) {
  GlobalVariables::mGamePlayMode = eGAMEPLAY_MODE::FREE_ROAM;
  GlobalVariables::mGameTheme = eGAME_THEME::JUNGLE;
  LoadMenu();
  EXPECT_EQ(GlobalVariables::mGamePlayMode, eGAMEPLAY_MODE::TIMETRAIL);
  EXPECT_EQ(GlobalVariables::mGameTheme, eGAME_THEME::VILLAGE);
  EXPECT_EQ(menu->mCurrentPage, eCURRENTPAGE::GoatSelection);
  EXPECT_TRUE(Active("mg_GoatSelectionHandler"));
  EXPECT_TRUE(Active("MenuCanvas"));
  EXPECT_FALSE(Active("LevelselectionPage"));
  EXPECT_FALSE(Active("mg_ThemeSelectionHandler"));
  EXPECT_FALSE(Active("mg_MenuButtonsHandler"));
  // A level started from the level page without the mode page is the village one.
  menu->ChangeScene();
  EXPECT_EQ(GlobalVariables::g_sSceneToBeLoaded, "Village_Theme");
}

// ---------------------------------------------------------------- goat unlocks and locks

TEST_F(MenuTest, LevelProgressUnlocksGoatsAndNeverLowersTheCount) {
  // The thresholds are levels 5, 10 and 15, worth one goat each on top of the first: level 7 gives
  // 1 + 1 = 2 and level 12 gives 3. The stored count is raised to that number but not cut down to
  // it, so 5 goats at level 10 stay 5. Level 40 still gives 4, because goat 5 is bought with
  // coins.
  struct Case {
    int unlockedLevels, goatsBefore, goatsAfter;
  };
  for (const Case c : {Case{1, 1, 1}, Case{4, 1, 1}, Case{5, 1, 2}, Case{7, 1, 2}, Case{10, 1, 3},
                       Case{12, 2, 3}, Case{15, 1, 4}, Case{40, 3, 4}, Case{10, 5, 5}, Case{20, 5, 5}}) {
    // With the marker present the load takes this for a later visit. Without it the first-run
    // defaults would overwrite the goat count of the case with 1.
    prefs().SetInt("IsPlayerPrefs", 1);
    prefs().SetInt("UnlockedLevels", c.unlockedLevels);
    prefs().SetInt("TotalGoatEnabled", c.goatsBefore);
    LoadMenu();
    EXPECT_EQ(Pref("TotalGoatEnabled"), c.goatsAfter)
        << "levels " << c.unlockedLevels << ", goats " << c.goatsBefore;
  }
}

// The lock is shown in one of two ways. Goats 2 to 4 name the level that frees them, while a
// locked goat 5 has an empty text and offers the coin button instead. In both cases the play
// button cannot be pressed.
TEST_F(MenuTest, EachGoatShowsItsLockForTheUnlockedCount) {
  struct Case {
    int enabled, goat;
    const char* text;
    bool playable;
    bool coinButton;
  };
  const Case cases[] = {
      {1, 1, "", true, false}, {1, 2, "Unlock After Level 5", false, false},
      {2, 2, "", true, false}, {2, 3, "Unlock After Level 10", false, false},
      {3, 3, "", true, false}, {3, 4, "Unlock After Level 15", false, false},
      {4, 4, "", true, false}, {4, 5, "", false, true},
      {5, 5, "", true, false},
  };
  LoadMenu();
  for (const Case& c : cases) {
    // The count is stored before the goat is chosen because the selection is what refreshes the
    // text, the play button and the coin button. Changing the preference alone is not expected to
    // update them.
    prefs().SetInt("TotalGoatEnabled", c.enabled);
    menu->SetSelectedGoatId(4);  // goat 4 hides the coin button
    menu->SetSelectedGoatId(c.goat);
    EXPECT_EQ(menu->VideoCount->text, c.text) << "goat " << c.goat << " of " << c.enabled;
    EXPECT_EQ(menu->MenuPlayBtn->interactable, c.playable) << "goat " << c.goat << " of " << c.enabled;
    EXPECT_EQ(Active("HorseBTNs3"), c.coinButton) << "goat " << c.goat << " of " << c.enabled;
  }
}

TEST_F(MenuTest, ArrowsHideAtTheEndsAndTheGoatIsClamped) {
  LoadMenu();
  EXPECT_FALSE(Active("mg_PrevButton"));
  EXPECT_TRUE(Active("mg_NextButton"));
  menu->SetSelectedGoatId(3);
  EXPECT_TRUE(Active("mg_PrevButton"));
  EXPECT_TRUE(Active("mg_NextButton"));
  // Out-of-range ids are pulled to the nearest end: 9 becomes 5 and -3 becomes 1. The name texture
  // is checked as well, since it must follow the clamped id and not the requested one.
  menu->SetSelectedGoatId(9);
  EXPECT_EQ(menu->mi_SelectedGoatID, 5);
  EXPECT_FALSE(Active("mg_NextButton"));
  EXPECT_EQ(menu->mg_GoatName->texture, "goat_name_5");
  menu->SetSelectedGoatId(-3);
  EXPECT_EQ(menu->mi_SelectedGoatID, 1);
  EXPECT_EQ(menu->mg_GoatName->texture, "goat_name_1");
}

// A clamp that keeps the goat starts no camera move, so nothing would ever
// release a lock taken for it: the lock is taken only when the goat changes.
TEST_F(MenuTest, AClampThatKeepsTheGoatLeavesTheInputFree) {
  LoadMenu();
  // Each end is paired with the arrow that points past it: previous from goat 1 would be 0 and
  // next from goat 5 would be 6, and both are clamped back to where they started.
  for (const auto& [goat, tag] : {std::pair{1, "MoveToPrevGoat"}, std::pair{5, "MoveToNextGoat"}}) {
    menu->SetSelectedGoatId(goat);
    // Jumping to goat 5 is a real change and takes the lock, so it is cleared here. A lock found
    // after the click can then be put down to the click alone.
    GlobalVariables::g_bIsAnimationAvaliable = false;
    menu->_sbuttonClicked = tag;
    menu->ButtonClickAnimationComplete();
    EXPECT_EQ(menu->mi_SelectedGoatID, goat);
    EXPECT_FALSE(GlobalVariables::g_bIsAnimationAvaliable) << tag;
  }
  // The loop ends on goat 5, so this step to 4 is a true change and the lock has to be taken. It
  // is the counterpart that keeps the test from passing when the lock is not used at all.
  menu->_sbuttonClicked = "MoveToPrevGoat";
  menu->ButtonClickAnimationComplete();
  EXPECT_EQ(menu->mi_SelectedGoatID, 4);
  EXPECT_TRUE(GlobalVariables::g_bIsAnimationAvaliable);  // until the camera's move ends
}

TEST_F(MenuTest, ATapWhereTheHiddenPrevArrowLiesLeavesTheInputFree) {
  LoadMenu();
  Seconds(2.0);
  // The lock is cleared by hand after the wait, so a lock found at the end would come from the tap
  // on the hidden arrow. A hidden arrow that still answered would ask for goat 0, be clamped to 1
  // and could leave the menu blocked.
  GlobalVariables::g_bIsAnimationAvaliable = false;
  ASSERT_FALSE(Active("mg_PrevButton"));
  Tap("mg_PrevButton");
  Seconds(0.5);
  EXPECT_EQ(menu->mi_SelectedGoatID, 1);
  EXPECT_FALSE(GlobalVariables::g_bIsAnimationAvaliable);
}

// ---------------------------------------------------------------- level launch

TEST_F(MenuTest, TheLevelSceneFollowsModeAndTheme) {
  struct Case {
    eGAMEPLAY_MODE mode;
    eGAME_THEME theme;
    const char* scene;
  };
  // The mode picks the pair of scenes and the theme picks within it, with CITY and JUNGLE sharing
  // one scene in both modes. CITY in time trial therefore gives Jungle_Theme, and in free roam
  // GameJungle.
  LoadMenu();
  for (const Case& c : {Case{eGAMEPLAY_MODE::TIMETRAIL, eGAME_THEME::VILLAGE, "Village_Theme"},
                        Case{eGAMEPLAY_MODE::TIMETRAIL, eGAME_THEME::CITY, "Jungle_Theme"},
                        Case{eGAMEPLAY_MODE::TIMETRAIL, eGAME_THEME::JUNGLE, "Jungle_Theme"},
                        Case{eGAMEPLAY_MODE::FREE_ROAM, eGAME_THEME::VILLAGE, "Game"},
                        Case{eGAMEPLAY_MODE::FREE_ROAM, eGAME_THEME::CITY, "GameJungle"},
                        Case{eGAMEPLAY_MODE::FREE_ROAM, eGAME_THEME::JUNGLE, "GameJungle"}}) {
    GlobalVariables::mGamePlayMode = c.mode;
    GlobalVariables::mGameTheme = c.theme;
    // ChangeScene records the target and asks for LoadingScene, but the switch happens when a
    // frame runs. No frame is stepped inside the loop, so the menu stays alive for all six calls;
    // after Frames(1) it must not be used any more.
    menu->ChangeScene();
    EXPECT_EQ(GlobalVariables::g_sSceneToBeLoaded, c.scene);
  }
  EXPECT_TRUE(Logged("in change scene"));
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
}

TEST_F(MenuTest, OnlyAnUnlockedGoatIsCarriedIntoALevel) {
  LoadMenu();
  // Browsing changes mi_SelectedGoatID, while g_iCurrentGoatSelected is the goat a level will use.
  // It starts at 1 so that a locked goat 4 slipping through would be noticed.
  GlobalVariables::g_iCurrentGoatSelected = 1;
  prefs().SetInt("TotalGoatEnabled", 2);
  menu->SetSelectedGoatId(4);  // locked
  menu->moveToThemeSelectionPage();
  EXPECT_EQ(GlobalVariables::g_iCurrentGoatSelected, 1);
  menu->ChangeScene();
  EXPECT_EQ(GlobalVariables::g_iCurrentGoatSelected, 1);

  menu->SetSelectedGoatId(2);
  menu->moveToThemeSelectionPage();
  EXPECT_EQ(GlobalVariables::g_iCurrentGoatSelected, 2);
  // This time the level page is skipped and ChangeScene is called directly. The carried goat going
  // from 2 to 5 shows that ChangeScene copies the selection itself and does not depend on the page
  // move having done so.
  prefs().SetInt("TotalGoatEnabled", 5);
  menu->SetSelectedGoatId(5);
  menu->ChangeScene();
  EXPECT_EQ(GlobalVariables::g_iCurrentGoatSelected, 5);
}

TEST_F(MenuTest, ALockedLevelButtonIgnoresPressesAndAnUnlockedOneStartsTheLevel) {
  prefs().SetInt("UnlockedLevels", 3);
  OpenMenu();
  // This call opens the level page, not the theme page. The loading panel covers the screen at
  // once and has gone again after 1.2 seconds, when the level buttons can be used.
  menu->moveToThemeSelectionPage();
  EXPECT_TRUE(Active("LoadingPagePanel"));
  Seconds(1.2);
  EXPECT_FALSE(Active("LoadingPagePanel"));
  ASSERT_TRUE(Active("LevelselectionPage"));
  EXPECT_FALSE(Obj("LevelButton3")->transform().Find("Lock")->gameObject()->activeSelf());
  EXPECT_TRUE(Obj("LevelButton4")->transform().Find("Lock")->gameObject()->activeSelf());
  // One line is logged for each level button above the third, so the count is the number of levels
  // less the 3 unlocked ones. Building the page twice would double it.
  EXPECT_EQ(Count("this level is locked"), static_cast<size_t>(game::TaskHandler::LevelCount() - 3));

  Tap("LevelButton4");
  // A scene change needs a frame to take effect, so two are run before checking that the locked
  // button started nothing. The absent SelectedLevel key shows that the press was dropped before
  // anything was stored.
  Frames(2);
  EXPECT_EQ(engine.activeSceneName(), "GoatSelectionScene");
  EXPECT_FALSE(prefs().HasKey("SelectedLevel"));

  // The level number has to be stored before the scene changes, as the preference is what survives
  // the menu. The theme is still VILLAGE from the load, hence Village_Theme as the target.
  Tap("LevelButton3");
  EXPECT_TRUE(Logged("can load Level3"));
  EXPECT_EQ(Pref("SelectedLevel"), 3);
  EXPECT_EQ(GlobalVariables::g_sSceneToBeLoaded, "Village_Theme");
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
}

// ---------------------------------------------------------------- hit tests and dispatch

TEST_F(MenuTest, PlayLeavesTheMainMenuForTheLevelPage) {
  OpenMenu();
  ASSERT_TRUE(Active("mg_MenuButtonsHandler"));
  Tap("mg_MenuPage_PlayButton");
  // The tag is recorded on the press, but the page changes later, once the press and exit
  // animations have run. That is why the tag is checked before the wait and the pages after it.
  EXPECT_EQ(menu->_sbuttonClicked, "MenuPagePlayButton");
  Seconds(1.2);
  EXPECT_FALSE(Active("mg_MenuButtonsHandler"));
  EXPECT_TRUE(Active("LevelselectionPage"));
  EXPECT_FALSE(Active("mg_GoatSelectionHandler"));
  EXPECT_EQ(menu->mCurrentPage, eCURRENTPAGE::GoatSelection);  // the level page has no page state
  // The main-menu buttons wait off-screen.
  const glm::vec2 play = Centre(Obj("mg_MenuPage_PlayButton"));
  EXPECT_LT(play.y, 0.0f);
}

TEST_F(MenuTest, WhileTheInputLockIsSetAPressDoesNothing) {
  OpenMenu();
  // True means that input is blocked. The empty tag at the end shows that the press is turned away
  // before it is recorded, not merely that its action is skipped, so no stale click can fire once
  // the lock is released.
  GlobalVariables::g_bIsAnimationAvaliable = true;
  Tap("mg_MenuPage_PlayButton");
  Seconds(1.0);
  EXPECT_EQ(menu->_sbuttonClicked, "");
  EXPECT_TRUE(Active("mg_MenuButtonsHandler"));
}

TEST_F(MenuTest, TheClickTagStaysAndASecondCompletionRepeatsTheAction) {
  LoadMenu();
  // Completion reads the tag and leaves it in place, so it must be called once per click. Here two
  // calls step from goat 1 to 2 and then to 3.
  menu->_sbuttonClicked = "MoveToNextGoat";
  menu->ButtonClickAnimationComplete();
  menu->ButtonClickAnimationComplete();
  EXPECT_EQ(menu->mi_SelectedGoatID, 3);
  EXPECT_EQ(menu->_sbuttonClicked, "MoveToNextGoat");
}

TEST_F(MenuTest, LockedThemesOnlyWriteTheirLines) {
  LoadMenu();
  // TotalThemeEnabled counts the open themes in order: 1 is the village alone, 2 adds the city,
  // and the jungle needs more than 2.
  prefs().SetInt("TotalThemeEnabled", 1);
  for (const char* tag : {"CityThemeButton", "JungleThemeButton"}) {
    menu->_sbuttonClicked = tag;
    menu->ButtonClickAnimationComplete();
  }
  EXPECT_TRUE(Logged("City Theme Not enabled"));
  EXPECT_TRUE(Logged("Jungle Theme Not enabled"));
  EXPECT_EQ(GlobalVariables::mGameTheme, eGAME_THEME::VILLAGE);
  prefs().SetInt("TotalThemeEnabled", 2);
  menu->_sbuttonClicked = "CityThemeButton";
  menu->ButtonClickAnimationComplete();
  EXPECT_EQ(GlobalVariables::mGameTheme, eGAME_THEME::CITY);
  // The theme is CITY by now, so this also shows that a refused jungle click keeps the current
  // choice and does not fall back to the village.
  menu->_sbuttonClicked = "JungleThemeButton";
  menu->ButtonClickAnimationComplete();
  EXPECT_EQ(GlobalVariables::mGameTheme, eGAME_THEME::CITY);
}

TEST_F(MenuTest, TheMainMenuExitFollowsTheTagOrTheRetryFlag) {
  struct Case {
    const char* tag;
    bool retry;
    const char* opens;  // "" : nothing
  };
  // The retry flag wins over the tag: the same SettingsButton opens the settings page without it
  // and the level page with it. A tag the exit does not know opens nothing and is reported in the
  // log.
  for (const Case& c : {Case{"MenuPagePlayButton", false, "LevelselectionPage"},
                        Case{"SettingsButton", false, "mg_SetitngsPageHandler"},
                        Case{"GiftButton", false, "mg_GiftPageHandler"},
                        Case{"SettingsButton", true, "LevelselectionPage"}, Case{"Other", false, ""}}) {
    // Loading afresh for each case closes the page opened by the case before, which would
    // otherwise still be active and satisfy the check.
    LoadMenu();
    game::GoatMenuHandler::isRetryPress = c.retry;
    menu->_sbuttonClicked = c.tag;
    // Clearing the log makes sure that "wrong Selection" was written by this exit and not by an
    // earlier step.
    engine.log().Clear();
    menu->MenuPageCloseCallBack();
    if (*c.opens) {
      EXPECT_TRUE(Active(c.opens)) << c.tag;
    } else {
      EXPECT_TRUE(Logged("wrong Selection"));
    }
    if (std::string(c.opens) == "LevelselectionPage") {
      EXPECT_FALSE(game::GoatMenuHandler::isRetryPress) << c.tag;
    }
  }
}

TEST_F(MenuTest, AfterRetryTheMenuReopensOnTheGoatPage) {
  // The flag is static, so setting it before the load works the way it does when a level hands
  // over to the menu.
  game::GoatMenuHandler::isRetryPress = true;
  LoadMenu();
  menu->GoatMenuScene();
  Seconds(2.0);
  EXPECT_FALSE(Active("mg_MenuButtonsHandler"));
  EXPECT_TRUE(Active("mg_GoatSelectionHandler"));
  EXPECT_EQ(menu->mCurrentPage, eCURRENTPAGE::GoatSelection);
  // Opening the level page clears the flag.
  menu->moveToThemeSelectionPage();
  EXPECT_FALSE(game::GoatMenuHandler::isRetryPress);
}

TEST_F(MenuTest, ThemeAndModeCallbacksRouteByTag) {
  LoadMenu();
  // moveToMenuPage serves as the exit of the theme page too, and the tag decides where it leads: a
  // theme button goes on to the mode page, and the back button further down returns to the goat
  // page.
  menu->_sbuttonClicked = "VillageThemeButton";
  menu->moveToMenuPage();
  EXPECT_TRUE(Active("mg_ModeSeletionHandler"));
  EXPECT_EQ(menu->mCurrentPage, eCURRENTPAGE::GoatSelection);

  menu->_sbuttonClicked = "ModeCloseButton";
  menu->ModeSelectionCloseCallBack();
  EXPECT_TRUE(Logged("Here"));
  EXPECT_TRUE(Active("LevelselectionPage"));

  // The level page is still open from the step above, so this checks that going to the goat page
  // also closes it.
  menu->_sbuttonClicked = "Time_TrialButton";
  menu->ModeSelectionCloseCallBack();
  EXPECT_TRUE(Active("mg_GoatSelectionHandler"));
  EXPECT_FALSE(Active("LevelselectionPage"));

  // Any non-empty text will do here: it shows that the back route wipes the previous-page tag,
  // which could otherwise steer a later page move.
  menu->_pbuttonClicked = "something";
  menu->_sbuttonClicked = "ThemeSelectionBackButton";
  menu->moveToMenuPage();
  EXPECT_EQ(menu->_pbuttonClicked, "");
  EXPECT_TRUE(Active("mg_GoatSelectionHandler"));
  EXPECT_TRUE(Active("MenuCanvas"));
}

TEST_F(MenuTest, TheLevelPageThemesControlOpensTheThemePage) {
  OpenMenu();
  Tap("mg_MenuPage_PlayButton");
  Seconds(2.5);
  ASSERT_TRUE(Active("LevelselectionPage"));
  Tap("ThemesButton");
  // The themes control works through the previous-page tag, the same one moveToPreviousPage reads.
  // The theme page is open as soon as the tap returns, with no exit animation to wait for.
  EXPECT_EQ(menu->_pbuttonClicked, "ThemeSelectionBackButton");
  EXPECT_EQ(menu->mCurrentPage, eCURRENTPAGE::Theme);
  EXPECT_TRUE(Active("mg_ThemeSelectionHandler"));
  EXPECT_FALSE(Active("LevelselectionPage"));
}

TEST_F(MenuTest, ThePreviousPageGoesWhereItsTagSays) {
  LoadMenu();
  menu->_pbuttonClicked = "MenuPagePlayButton";
  menu->moveToPreviousPage();
  EXPECT_EQ(menu->mCurrentPage, eCURRENTPAGE::Menu);
  EXPECT_TRUE(Active("mg_MenuButtonsHandler"));

  // Under this tag moveToThemeSelectionPage returns without opening the level page, so the call in
  // between changes nothing. moveToPreviousPage then uses the tag up and clears it, which lets
  // later page moves work again.
  menu->_pbuttonClicked = "GoatSelectionBackBtn";
  menu->moveToThemeSelectionPage();  // does nothing under that tag
  EXPECT_FALSE(Active("LevelselectionPage"));
  menu->moveToPreviousPage();
  EXPECT_EQ(menu->_pbuttonClicked, "");
  EXPECT_TRUE(Logged("GoatSelection GlobalVariables.g_sGoatSelectionBackBtn"));
  EXPECT_EQ(menu->mCurrentPage, eCURRENTPAGE::GoatSelection);
}

TEST_F(MenuTest, ThemeArrowsMoveTheStripBetweenItsTwoStops) {
  LoadMenu();
  menu->_pbuttonClicked = "ThemeSelectionBackButton";
  menu->moveToPreviousPage();
  Seconds(1.5);
  GlobalVariables::g_bIsAnimationAvaliable = false;
  eng::GameObject* strip = Obj("mg_ThemesParent");
  ASSERT_EQ(strip->transform().position().x, 0.0f);
  // Sounds() hands over what was played since the last call and starts again from empty. The
  // result is dropped here so that the next call counts the arrow's click alone.
  Sounds();
  Tap("mg_LeftArrow");  // already at 0: only the click
  EXPECT_EQ(menu->themePos, 0.0f);
  EXPECT_EQ(Sounds().size(), 1u);
  Tap("mg_RightArrow");
  Seconds(0.5);
  EXPECT_FLOAT_EQ(menu->themePos, -0.81f);
  EXPECT_EQ(strip->transform().position().x, -0.81f);
  // The arrows swap by switching their textures on and off. At -0.81 the strip can go no further,
  // so the right arrow disappears and the left one shows.
  EXPECT_TRUE(Obj("mg_LeftArrow")->GetComponent<eng::ScreenTexture>()->enabled());
  EXPECT_FALSE(Obj("mg_RightArrow")->GetComponent<eng::ScreenTexture>()->enabled());
  Tap("mg_RightArrow");  // at the far stop: only the click
  Seconds(0.5);
  EXPECT_EQ(strip->transform().position().x, -0.81f);
  Tap("mg_LeftArrow");
  Seconds(0.5);
  EXPECT_EQ(strip->transform().position().x, 0.0f);
}

// ---------------------------------------------------------------- coins

TEST_F(MenuTest, RewardedVideosPayExactly500PerReportEvenAfterTheMenuIsGone) {
  OpenMenu();
  auto* ads = engine.CreateObject("AdManager")->AddComponent<game::AdManager>();
  Tap("mg_MenuPage_watchvideo500");
  // The tap is what installs the callback on the ad manager. Checking it first matters because the
  // test then calls it directly in place of a real video report.
  ASSERT_TRUE(static_cast<bool>(ads->RewardSuccessEvent));
  const int before = Wallet();
  ads->RewardSuccessEvent(false);
  EXPECT_EQ(Wallet(), before);
  ads->RewardSuccessEvent(true);
  EXPECT_EQ(Wallet(), before + 500);
  // The callback holds nothing of the menu: it still pays in another scene.
  game::AdManager::RewardVideoCallback kept = ads->RewardSuccessEvent;
  ASSERT_TRUE(engine.LoadSceneNow("Village_Theme"));
  kept(true);
  EXPECT_EQ(Wallet(), before + 1000);
}

TEST_F(MenuTest, TheGoat5CoinUnlockCostsExactly3000) {
  struct Case {
    int wallet, goatsBefore;
    int walletAfter, goatsAfter;
  };
  // The cases sit on both sides of the price: 3000 coins are enough and leave 0, while 2999 buy
  // nothing. Buying with 1 goat sets the count straight to 5, which opens goats 2 to 4 as well,
  // and a goat 5 already owned costs nothing.
  for (const Case c :
       {Case{3000, 4, 0, 5}, Case{2999, 4, 2999, 4}, Case{5000, 1, 2000, 5}, Case{5000, 5, 5000, 5}}) {
    prefs().SetInt("IsPlayerPrefs", 1);
    // Level 1 earns no goats, so the count in each case reaches the purchase unchanged by level
    // progress.
    prefs().SetInt("UnlockedLevels", 1);
    prefs().SetInt("TotalGoatEnabled", c.goatsBefore);
    prefs().SetInt("TotalScoreInGame", c.wallet);
    LoadMenu();
    menu->SetSelectedGoatId(5);
    Obj("HorseBTNs3")->SetActive(true);  // for the case of a goat 5 already unlocked
    GlobalVariables::g_bIsAnimationAvaliable = false;
    Sounds();
    MouseClick(Centre(Obj("HorseBTNs3")));
    EXPECT_EQ(Wallet(), c.walletAfter) << c.wallet << " coins, " << c.goatsBefore << " goats";
    EXPECT_EQ(Pref("TotalGoatEnabled"), c.goatsAfter) << c.wallet << " coins, " << c.goatsBefore << " goats";
    if (c.goatsAfter == 5 && c.goatsBefore < 5) {
      EXPECT_FALSE(Active("HorseBTNs3"));
      EXPECT_TRUE(menu->MenuPlayBtn->interactable);
      EXPECT_TRUE(Sounds().empty());  // no click, no press animation
    }
  }
}

TEST_F(MenuTest, BuyingFreeRoamSpendsTheCoinsAndStartsFreeRoam) {
  LoadMenu();
  // 400 coins do not cover 500, so neither the wallet nor the tag changes. At a price of 300 the
  // rest is 100, and the tag is set as if the free-roam button had been pressed.
  prefs().SetInt("TotalScoreInGame", 400);
  menu->RequestToPurchased(500);
  EXPECT_EQ(Wallet(), 400);
  EXPECT_EQ(menu->_sbuttonClicked, "");
  menu->RequestToPurchased(300);
  EXPECT_EQ(Wallet(), 100);
  EXPECT_EQ(menu->_sbuttonClicked, "Free_RoamButton");
  EXPECT_EQ(Pref("FreeModePurchased"), 1);
}

// ---------------------------------------------------------------- opening animation

TEST_F(MenuTest, ATapOnTheMainMenuSkipsTheOpeningAnimation) {
  OpenMenu();
  // The skip is tried with the page state on the main menu, so the state is set by hand.
  menu->mCurrentPage = eCURRENTPAGE::Menu;
  auto* cam = eng::Camera::main(engine)->gameObject();
  auto* tweens = engine.GetService<eng::TweenService>();
  eng::TweenArgs a;
  // Ten seconds keep the move far from its end when the tap arrives. The camera can then stand at
  // the menu position only because the skip removed the move and placed it there.
  a.time = 10.0f;
  tweens->MoveTo(cam, {50.0f, 50.0f, 50.0f}, a);
  Frames(2);
  const glm::vec2 middle(640.0f, 450.0f);
  Tap(middle);
  EXPECT_FALSE(menu->IsStartAniamtion);
  EXPECT_EQ(tweens->Count(cam), 0);
  EXPECT_EQ(cam->transform().position(), menu->mg_MenuPagePos->transform().position());
}

// The skip removes whatever the camera runs, a goat's depth move included:
// that move is finished first, so the arrows, the goat's panel and the input
// lock do not stay as the move left them.
TEST_F(MenuTest, TheOpeningSkipFinishesARunningDepthMove) {
  OpenMenu();
  menu->SetSelectedGoatId(2);
  auto* script = game::MenuPageCameraScript::mInstance();
  // This makes sure that a depth move is under way; without one the checks below would pass and
  // prove nothing.
  ASSERT_TRUE(script->depthMoveRunning());
  GlobalVariables::g_bIsAnimationAvaliable = false;  // as an entry's "disableTouch" leaves it
  menu->mCurrentPage = eCURRENTPAGE::Menu;
  Tap(glm::vec2(640.0f, 450.0f));
  EXPECT_FALSE(menu->IsStartAniamtion);
  EXPECT_FALSE(script->depthMoveRunning());
  auto* cam = eng::Camera::main(engine)->gameObject();
  EXPECT_EQ(cam->transform().position(), menu->mg_MenuPagePos->transform().position());
  EXPECT_TRUE(Obj("GoatDetails2")->GetComponent<eng::ScreenTexture>()->enabled());
  EXPECT_TRUE(Obj("mg_NextButton")->GetComponent<eng::ScreenTexture>()->enabled());
  Seconds(0.85);  // past the main menu's replayed entry lock
  EXPECT_FALSE(GlobalVariables::g_bIsAnimationAvaliable);
}

TEST_F(MenuTest, TheOpeningWindowClosesFiveSecondsAfterLoading) {
  LoadMenu();
  menu->GoatMenuScene();
  // The two waits close in on the limit from both sides, at 4.9 and 5.1 seconds, and no input is
  // given, so the window has to end by itself.
  Seconds(4.9);
  EXPECT_TRUE(menu->IsStartAniamtion);
  Seconds(0.2);
  EXPECT_FALSE(menu->IsStartAniamtion);
}

}  // namespace

namespace {

// From the level page through the theme page (the city theme, unlocked by
// the coins) and the mode page (Close back to the level page, then free roam)
// into the free-roam jungle scene.
TEST_F(MenuTest, ThemesAndModesLeadFromTheLevelPageIntoFreeRoam) {
  // The marker keeps the first-run defaults from replacing the 15000 coins with 50, which would
  // leave the city theme locked.
  prefs().SetInt("IsPlayerPrefs", 1);
  prefs().SetInt("TotalScoreInGame", 15000);  // unlocks the city theme only
  OpenMenu();
  Tap("mg_MenuPage_PlayButton");
  Seconds(2.5);
  Tap("ThemesButton");
  Seconds(1.5);
  ASSERT_TRUE(Active("mg_ThemeSelectionHandler"));
  EXPECT_EQ(Pref("TotalThemeEnabled"), 2);

  Tap(Centre(menu->mg_CityThemeButton.get()));
  EXPECT_EQ(menu->_sbuttonClicked, "CityThemeButton");
  Seconds(2.0);
  EXPECT_EQ(GlobalVariables::mGameTheme, eGAME_THEME::CITY);
  EXPECT_FALSE(Active("mg_ThemeSelectionHandler"));
  ASSERT_TRUE(Active("mg_ModeSeletionHandler"));
  EXPECT_EQ(menu->mCurrentPage, eCURRENTPAGE::GoatSelection);

  // The page is already active, but its buttons may still be sliding in under the input lock, so
  // the tap waits another second.
  Seconds(1.0);
  Tap(Centre(menu->mg_ModeSelectionCloseButton.get()));
  Seconds(2.0);
  EXPECT_FALSE(Active("mg_ModeSeletionHandler"));
  EXPECT_TRUE(Active("LevelselectionPage"));  // the mode page's Close: the level page again
  EXPECT_TRUE(Logged("Here"));

  // Back to the mode page by the themes control, the city again, then free roam.
  Seconds(1.5);
  Tap("ThemesButton");
  Seconds(1.5);
  Tap(Centre(menu->mg_CityThemeButton.get()));
  Seconds(2.5);
  ASSERT_TRUE(Active("mg_ModeSeletionHandler"));
  Sounds();
  Tap(Centre(menu->mg_FreeRoamButton.get()));
  // This is the last use of the menu pointer: after the next wait the loading scene has replaced
  // the menu. The checks that follow read static values, the log and the engine.
  EXPECT_EQ(menu->FreeModePurchased, 1);
  Seconds(0.3);
  EXPECT_EQ(GlobalVariables::mGamePlayMode, eGAMEPLAY_MODE::FREE_ROAM);
  // FREE_ROAM together with the city theme gives GameJungle, so both choices made on the way have
  // reached the scene name.
  EXPECT_EQ(GlobalVariables::g_sSceneToBeLoaded, "GameJungle");
  EXPECT_TRUE(Logged("Goat Selection"));
  // The mode choice's upgrade sound: the music switches to the second tune.
  EXPECT_THAT(Sounds(), ::testing::Contains("MenuMusic2"));
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
}

}  // namespace
