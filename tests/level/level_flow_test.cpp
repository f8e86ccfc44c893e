// The level controller: wake and start, hit tests by state with the press
// protocol, dispatch, pause page, fail and complete sequences, camera presets.
#include "support/GameplayManagerProbe.h"
#include "engine/fx/Light.h"
#include "game/core/LoadingPage.h"
#include "level/LevelFixture.h"

using game::eGAME_STATE;
using game::eGAMEPLAY_MODE;
using game::GlobalVariables;

// ------------------------------------------------------------------ wake --

TEST_F(LevelTest, WakeShowsTheChosenGoatFindsButtonsHidesPagesAndZeroesTheScore) {
  GlobalVariables::g_iCurrentGoatSelected = 3;
  prefs().SetInt("CurrentScoreForLevel", 480);
  game::GameplayManager::m_iCurrentScore = 480;
  // An overlay left over from the loading scene, with its light on.
  auto* overlay = engine.CreateObject("LoadingPage");
  engine.DontDestroyOnLoad(overlay);
  auto* light = engine.CreateObject("dLight", &overlay->transform());
  light->AddComponent<eng::Light>();
  overlay->AddComponent<game::LoadingPage>()->dLight = light;

  Load("Village_Theme");

  EXPECT_FALSE(light->GetComponent<eng::Light>()->lit());
  EXPECT_TRUE(goats[2]->activeSelf());
  int remaining = 0;
  for (auto& g : {gm->_Goat1, gm->_Goat2, gm->_Goat3, gm->_Goat4, gm->_Goat5}) remaining += g ? 1 : 0;
  EXPECT_EQ(remaining, 1);
  EXPECT_TRUE(gm->_Goat3);

  EXPECT_EQ(gm->PauseButton.get(), pauseButton);
  EXPECT_EQ(gm->JumpButton.get(), jumpButton);
  EXPECT_EQ(gm->CameraButton.get(), cameraButton);
  EXPECT_EQ(gm->pause_Close.get(), pauseClose);
  EXPECT_EQ(gm->pause_RetryButton.get(), pauseRetry);
  EXPECT_EQ(gm->pause_HomeButton.get(), pauseHome);
  EXPECT_EQ(gm->pause_MG.get(), pauseMG);
  EXPECT_EQ(gm->TU_RetryButton.get(), tuRetry);
  EXPECT_EQ(gm->TU_HomeButton.get(), tuHome);
  EXPECT_EQ(gm->TU_MG.get(), tuMG);
  EXPECT_EQ(gm->TU_FB.get(), tuFB);
  EXPECT_EQ(gm->GameScoreDisplay.get(), displayScore);
  EXPECT_FALSE(gm->CarEnableButton);  // the scene has no vehicle buttons

  for (auto* page : {pausePage, timeOut, levelComplete, taskPanel, achievementPopUp, instructions,
                     loadingGroup, inGameUI, jumpGroup})
    EXPECT_FALSE(page->activeSelf()) << page->name();
  EXPECT_FALSE(achievementButton->activeSelf());
  EXPECT_EQ(prefs().GetInt("CurrentScoreForLevel"), 0);
  EXPECT_EQ(game::GameplayManager::m_iCurrentScore, 0);
  EXPECT_EQ(gm->UIGUIText[0]->fontSize, 1280 / 45);
}

// 6 is the first number past the last goat. There is no clamping and no fallback to a default
// goat, so all five references end up null.
TEST_F(LevelTest, AGoatNumberOutsideOneToFiveShowsNoGoat) {
  GlobalVariables::g_iCurrentGoatSelected = 6;
  Load("Village_Theme");
  for (auto& g : {gm->_Goat1, gm->_Goat2, gm->_Goat3, gm->_Goat4, gm->_Goat5}) EXPECT_FALSE(g);
}

TEST_F(LevelTest, MissingPagesAreLoggedNotFatal) {
  engine.scenes().Register("Bare", [this](eng::Engine& e) {
    gm = e.CreateObject("GameplayManager")->AddComponent<game::GameplayManager>();
  });
  Load("Bare");
  Frames(3);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::TaskState);
  EXPECT_TRUE(Logged("GameplayManager: no PausePage to hide"));
  gm->EnablePausePage();
  gm->ClosePausePage();
  ASSERT_TRUE(gm->ChangeState(eGAME_STATE::PlayState));  // the time runs out only in play
  gm->OnTimeUp();
  Seconds(2);
  EXPECT_TRUE(Logged("GameplayManager: no pause page handler to close the page"));
  EXPECT_TRUE(Logged("LevelFail"));
}

// ----------------------------------------------------------------- start --

TEST_F(LevelTest, TimedLevelStartsWithTheBriefing) {
  withAds = true;
  tutorialDone = false;
  Load("Village_Theme");

  EXPECT_EQ(gm->mGameState, eGAME_STATE::TaskState);
  EXPECT_TRUE(taskPopUp->activeSelf());
  EXPECT_FALSE(inGameUI->activeSelf());
  EXPECT_TRUE(Logged("Calling Reset Task"));
  EXPECT_EQ(tasks->TASK, (std::vector<std::string>{"0", "0", "0", "0"}));
  EXPECT_TRUE(Logged("----- RunActions pageType=InGame Currentlevelnumber0::CurrentPageName"));
  EXPECT_FALSE(joystick->GetComponent<eng::VirtualJoystick>()->enabled());
  EXPECT_FALSE(unlockHandler->activeSelf());
  EXPECT_EQ(scoreIndicator->transform().position(), glm::vec3(0.5f, -0.1f, 0.0f));
  EXPECT_FLOAT_EQ(follow->distance, 3.0f);
  EXPECT_FLOAT_EQ(follow->height, 1.5f);

  // The delayed "showbanner" shows the banner once the service is up.
  auto* banner = game::bannerAd::instance.get();
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->bannerVisible);
  Seconds(2.3);
  EXPECT_TRUE(banner->bannerVisible);
}

TEST_F(LevelTest, FreeRoamStartsPlayingAtOnce) {
  // The scene alone does not decide this: the mode passed to Load makes the controller skip the
  // briefing, so the state is PlayState with no InGameUIEnable call.
  Load("Game", eGAMEPLAY_MODE::FREE_ROAM);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);
  EXPECT_TRUE(inGameUI->activeSelf());
  EXPECT_TRUE(jumpGroup->activeSelf());
  EXPECT_FALSE(timeImg->activeSelf());
  EXPECT_FALSE(taskPopUp->activeSelf());
  EXPECT_FALSE(Logged("Calling Reset Task"));
  EXPECT_TRUE(joystick->GetComponent<eng::VirtualJoystick>()->enabled());
}

TEST_F(LevelTest, BriefingOkEntersPlayWithTheTaskPanel) {
  Load("Village_Theme");
  // Called directly in place of the briefing's OK button. It is the step from TaskState to
  // PlayState in a timed level.
  gm->InGameUIEnable();
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);
  EXPECT_TRUE(inGameUI->activeSelf());
  EXPECT_TRUE(jumpGroup->activeSelf());
  EXPECT_TRUE(taskPanel->activeSelf());
}

// ------------------------------------------------------------- hit tests --

TEST_F(LevelTest, PauseButtonActsWhenItsPressAnimationEnds) {
  withAds = true;
  LoadPlaying();
  Sounds();
  engine.input().Push({eng::InputEvent::Type::TouchDown, 0, Centre(pauseButton)});
  Frames(1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
  EXPECT_EQ(gm->_sButtonClickTag, "PauseButton");
  Seconds(0.1);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);  // still pressing
  Seconds(0.1);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PauseState);
  EXPECT_TRUE(pausePage->activeSelf());
  EXPECT_FALSE(inGameUI->activeSelf());
  EXPECT_FALSE(timeImg->activeSelf());
  EXPECT_TRUE(Logged("----- RunActions pageType=RunShowAd Currentlevelnumber1::CurrentPageName"));
}

TEST_F(LevelTest, InputLockBlocksTapsButNotTheBackKey) {
  LoadPlaying();
  // Despite its name, true means that input is locked.
  GlobalVariables::g_bIsAnimationAvaliable = true;
  Tap(pauseButton);
  Tap(cameraButton);
  Seconds(0.3);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);
  EXPECT_EQ(gm->mi_CameraID, 1);
  // An empty tag shows that the locked taps did not even begin a press, rather than being dropped
  // at its end.
  EXPECT_TRUE(gm->_sButtonClickTag.empty());

  // The back key does not consult the lock and has no press animation to wait for, so the pause is
  // open right after it. It still records the same tag as the button.
  BackKey();
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PauseState);
  EXPECT_EQ(gm->_sButtonClickTag, "PauseButton");
  EXPECT_TRUE(pausePage->activeSelf());
}

TEST_F(LevelTest, OnlyTheFirstTouchInItsBeganPhaseIsTested) {
  LoadPlaying();
  // A first finger resting elsewhere; a second finger lands on the camera button.
  engine.input().Push({eng::InputEvent::Type::TouchDown, 0, {600, 400}});
  // Two frames take the resting finger out of its began phase before the second one lands, so
  // neither touch qualifies for a hit test.
  Frames(2);
  engine.input().Push({eng::InputEvent::Type::TouchDown, 1, Centre(cameraButton)});
  Frames(2);
  EXPECT_EQ(gm->mi_CameraID, 1);
  // The first finger sliding onto the button is not a new touch either.
  engine.input().Push({eng::InputEvent::Type::TouchMove, 0, Centre(cameraButton)});
  Frames(2);
  EXPECT_EQ(gm->mi_CameraID, 1);
  // Both fingers are lifted so that the next tap is a first touch again. That tap moves the camera
  // to 2, which proves the button worked all along.
  engine.input().Push({eng::InputEvent::Type::TouchUp, 0, {}});
  engine.input().Push({eng::InputEvent::Type::TouchUp, 1, {}});
  Frames(1);
  Tap(cameraButton);
  EXPECT_EQ(gm->mi_CameraID, 2);
}

TEST_F(LevelTest, TapsInOtherStatesDoNothing) {
  Load("Village_Theme");  // TaskState
  Tap(pauseButton);
  Tap(cameraButton);
  // The pause acts only when its press ends, so the wait is longer than a press. Checking at once
  // would miss a pause that was merely on its way.
  Seconds(0.3);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::TaskState);
  EXPECT_EQ(gm->mi_CameraID, 1);
}

// The step is overwritten, not advanced: it goes from 1 straight to 6, although the tutorial
// counts as done here.
TEST_F(LevelTest, JumpTapAlwaysMovesTheTutorialToStepSixAndTestingGoesOn) {
  tCount = 1;
  LoadPlaying();
  Sounds();
  Tap(jumpButton);
  EXPECT_EQ(game::GameManager::Instance()->tCount, 6);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
}

TEST_F(LevelTest, JoystickTapEndsTheTutorialOnlyAtStepSix) {
  tutorialDone = false;
  tCount = 5;
  LoadPlaying();
  Tap(joystick);
  EXPECT_EQ(game::GameManager::Instance()->tCount, 5);
  // The step is now set on the manager itself, because the fixture's tCount served only to prepare
  // the load. The same tap that did nothing at step 5 now moves 6 to 7.
  game::GameManager::Instance()->tCount = 6;
  Tap(joystick);
  EXPECT_EQ(game::GameManager::Instance()->tCount, 7);
}

TEST_F(LevelTest, BeforeTheTutorialIsDoneOnlyTheBackKeyOpensAndClosesThePause) {
  tutorialDone = false;
  tCount = 1;
  LoadPlaying();
  Tap(pauseButton);
  Seconds(0.3);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);

  BackKey();
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PauseState);
  // The lock has to be free before the next taps. Only then does their failure show the tutorial
  // rule at work and not the entry's input lock.
  Seconds(0.7);  // entry over, lock free
  EXPECT_FALSE(GlobalVariables::g_bIsAnimationAvaliable);
  Tap(pauseClose);
  Tap(pauseRetry);
  Seconds(0.3);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PauseState);
  // An unchanged scene shows that the retry tap was refused too; an accepted one would have moved
  // on to the loading scene by now.
  EXPECT_EQ(engine.activeSceneName(), "Village_Theme");

  BackKey();
  Frames(2);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);
  EXPECT_FALSE(pausePage->activeSelf());
}

// ---------------------------------------------------------------- camera --

TEST_F(LevelTest, CameraButtonCyclesThePresets) {
  LoadPlaying();
  struct Preset {
    int id;
    float distance, height, anchorYaw;
  };
  // The level starts at preset 1, so the first tap gives 2 and the third wraps from 3 back to 1. A
  // yaw of 350 is a turn of -10 degrees read back in the range 0 to 360, and the wrap must bring
  // it back to 0.
  const Preset expected[] = {{2, 2.0f, 0.7f, 0.0f}, {3, 4.0f, 1.25f, 350.0f}, {1, 3.0f, 1.5f, 0.0f}};
  for (const Preset& p : expected) {
    // No wait follows the tap: the camera changes at the touch, unlike pause, retry and close,
    // which act when the press animation ends.
    Tap(cameraButton);
    EXPECT_EQ(gm->mi_CameraID, p.id);
    EXPECT_FLOAT_EQ(follow->distance, p.distance) << "preset " << p.id;
    EXPECT_FLOAT_EQ(follow->height, p.height) << "preset " << p.id;
    EXPECT_NEAR(camLookAt->transform().localEulerAngles().y, p.anchorYaw, 1e-3f) << "preset " << p.id;
  }
  EXPECT_EQ(game::GameManager::Instance()->tCount, 1);  // tutorial done: the step is left alone
}

TEST_F(LevelTest, DuringTheTutorialTheCameraAnswersOnlyAtStepOneAndItsWrapMovesToStepFour) {
  tutorialDone = false;
  tCount = 2;
  LoadPlaying();
  // At step 2 the tap is refused, so the camera stays at 1 instead of going to 2.
  Tap(cameraButton);
  EXPECT_EQ(gm->mi_CameraID, 1);

  auto* highlight = cameraButton->GetComponent<eng::Animation>();
  game::GameManager::Instance()->tCount = 1;
  gm->SetToAnimation(1);  // step 1 lifts the camera button and switches its pulse on
  Tap(cameraButton);
  // Two taps go from 1 to 2 to 3 and leave the tutorial at step 1 with the pulse running. Only the
  // third, which wraps to 1, moves to step 4 and shrinks the button to nothing.
  Tap(cameraButton);
  EXPECT_EQ(gm->mi_CameraID, 3);
  EXPECT_TRUE(highlight->enabled());
  Tap(cameraButton);
  EXPECT_EQ(gm->mi_CameraID, 1);
  EXPECT_EQ(game::GameManager::Instance()->tCount, 4);
  EXPECT_EQ(cameraButton->transform().localScale(), glm::vec3(0.0f));
  EXPECT_FALSE(highlight->enabled());
  EXPECT_FLOAT_EQ(follow->distance, 3.0f);
  // At step 4 the button is dead.
  Tap(cameraButton);
  // Had the tap been accepted, the camera would now be at 2.
  EXPECT_EQ(gm->mi_CameraID, 1);
}

// ChangeCamera applies the preset that mi_CameraID names and does not advance it, so the test sets
// the id and the vehicle by hand. A car gets its own values: 4.5 instead of 3 for preset 1, and
// 1.2 with height 0.5 instead of 2 with 0.7 for preset 2.
TEST_F(LevelTest, VehicleVariantsOfThePresets) {
  LoadPlaying();
  gm->mGameContoller = game::eGAME_CONTROLLER::Car;
  gm->mi_CameraID = 1;
  gm->ChangeCamera();
  EXPECT_FLOAT_EQ(follow->distance, 4.5f);
  gm->mi_CameraID = 2;
  gm->ChangeCamera();
  EXPECT_FLOAT_EQ(follow->distance, 1.2f);
  EXPECT_FLOAT_EQ(follow->height, 0.5f);
  gm->mGameContoller = game::eGAME_CONTROLLER::Bike;
  gm->ChangeCamera();
  EXPECT_FLOAT_EQ(follow->distance, 2.0f);  // preset 2 has no bike variant
  // No preset has the number 7. The distance is set to 9, a value none of the presets uses, so
  // that its survival proves nothing was written.
  gm->mi_CameraID = 7;
  follow->distance = 9.0f;
  gm->ChangeCamera();
  EXPECT_FLOAT_EQ(follow->distance, 9.0f);
}

TEST_F(LevelTest, CameraChangeEasingReturnsToPlayAtFullSpeed) {
  LoadPlaying();
  auto* cam = eng::Camera::main(engine);
  // The view starts 10 degrees short of its final 60, and the first frame adds half a degree. At
  // that pace the easing takes 20 frames, so the check after 10 falls inside it and the one after
  // 30 lies beyond its end.
  cam->fieldOfView = 50.0f;
  gm->RotateCameraOnCarSelect();
  EXPECT_EQ(gm->mGameState, eGAME_STATE::CameraChangeState);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.75f);
  Frames(1);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50.5f);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.75f);  // the 0.5 hold comes first
  Frames(9);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::CameraChangeState);
  Frames(20);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
  // The timer must return to 0, or the next camera change would start with part of its hold
  // already used up.
  EXPECT_FLOAT_EQ(gm->mf_TimerForDelay, 0.0f);
}

// -------------------------------------------------------------- dispatch --

TEST_F(LevelTest, DispatchTable) {
  struct Case {
    const char* tag;
    const char* logLine;  // null: none expected
  };
  const Case cases[] = {{"GamePlayFB", "FB -- "},
                        {"gPlusBtn", "G Plus"},
                        {"GamePlayTwitter", "Twitter -- "},
                        {"GameplayWhatsapp", "Whats app -- "},
                        {"MessangerBtn", "Messanger -- "},
                        {"MoreGames", nullptr},
                        {"", nullptr},
                        {"SomethingElse", nullptr}};
  LoadPlaying();
  for (const Case& c : cases) {
    engine.log().Clear();
    gm->_sButtonClickTag = c.tag;
    gm->ButtonClickAnimationComplete();
    Frames(1);
    if (c.logLine) {
      EXPECT_TRUE(Logged(c.logLine)) << c.tag;
    }
    EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState) << c.tag;
    EXPECT_EQ(engine.activeSceneName(), "Village_Theme") << c.tag;
  }
}

TEST_F(LevelTest, RetryFromThePausePageGoesToTheMenuThroughTheLoadingScene) {
  LoadPlaying();
  gm->EnablePausePage();
  Seconds(0.7);
  // Set to the level's own name first, so that the later value can only come from the retry.
  GlobalVariables::g_sSceneToBeLoaded = "Village_Theme";
  Tap(pauseRetry);
  EXPECT_EQ(gm->_sButtonClickTag, "RetryButton");
  EXPECT_FALSE(game::GoatMenuHandler::isRetryPress);  // acts only at the end of the press
  // The component on the button is the running press animation; the retry waits for it to finish.
  EXPECT_NE(pauseRetry->GetComponent<game::ButtonScalingAnimation>(), nullptr);
  Seconds(0.2);
  EXPECT_TRUE(game::GoatMenuHandler::isRetryPress);
  EXPECT_EQ(GlobalVariables::g_sSceneToBeLoaded, "GoatSelectionScene");
  // The loading scene is active while the real destination waits in g_sSceneToBeLoaded.
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
}

TEST_F(LevelTest, HomeFromThePausePageLeavesWithoutTheRetryFlag) {
  LoadPlaying();
  gm->EnablePausePage();
  Seconds(0.7);
  Tap(pauseHome);
  Seconds(0.2);
  // Home and retry lead through the same loading scene to the same destination. This flag is what
  // tells them apart afterwards, so home must leave it false.
  EXPECT_FALSE(game::GoatMenuHandler::isRetryPress);
  EXPECT_EQ(GlobalVariables::g_sSceneToBeLoaded, "GoatSelectionScene");
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
  EXPECT_TRUE(Logged("g_sHomeButton"));
}

TEST_F(LevelTest, MoreGamesOpensAtTheTap) {
  withAds = true;
  LoadPlaying();
  gm->EnablePausePage();
  Seconds(0.7);
  // A raw touch and one frame catch the page opening at the touch, before a press could end.
  engine.input().Push({eng::InputEvent::Type::TouchDown, 0, Centre(pauseMG)});
  Frames(1);
  EXPECT_TRUE(Logged("More Games"));
  EXPECT_TRUE(Logged("------- ShowMoreGames"));
  EXPECT_EQ(gm->_sButtonClickTag, "MoreGames");
  // Waiting past the length of a press shows that nothing further follows: the MoreGames tag has
  // no action of its own in the dispatch, so the pause page stays.
  Seconds(0.3);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PauseState);
}

// ------------------------------------------------------------ pause page --

TEST_F(LevelTest, PausePageEntryHoldsTheLockForItsLastDelay) {
  withAds = true;
  LoadPlaying();
  Tap(pauseButton);
  Seconds(0.15);
  ASSERT_EQ(gm->mGameState, eGAME_STATE::PauseState);
  EXPECT_TRUE(GlobalVariables::g_bIsAnimationAvaliable);
  Frames(2);  // the page starts transparent and fades in from 0.1 s
  EXPECT_LT(pauseBG->GetComponent<eng::ScreenTexture>()->alpha(), 0.05f);
  EXPECT_LT(pauseClose->GetComponent<eng::ScreenTexture>()->alpha(), 0.05f);

  // Close during the entry does nothing.
  Seconds(0.2);
  Tap(pauseClose);
  Seconds(0.2);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PauseState);

  Seconds(0.3);
  EXPECT_FALSE(GlobalVariables::g_bIsAnimationAvaliable);
  EXPECT_FLOAT_EQ(pauseBG->GetComponent<eng::ScreenTexture>()->alpha(), 1.0f);
  Seconds(0.35);  // the close button fades in last, from 0.55 s to 0.9 s
  EXPECT_FLOAT_EQ(pauseClose->GetComponent<eng::ScreenTexture>()->alpha(), 1.0f);

  Tap(pauseClose);
  EXPECT_EQ(gm->_sButtonClickTag, "PauseCloseButton");
  Seconds(0.2);  // press animation, then the exit's 0.01 s fade
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);
  EXPECT_FALSE(pausePage->activeSelf());
  EXPECT_FALSE(GlobalVariables::g_bIsAnimationAvaliable);
  EXPECT_TRUE(inGameUI->activeSelf());
  EXPECT_TRUE(timeImg->activeSelf());
  EXPECT_TRUE(Logged("----- RunActions pageType=RunRequestAd Currentlevelnumber1::CurrentPageName"));
  EXPECT_FLOAT_EQ(pauseRetry->transform().localPosition().y, -2.0f);
}

TEST_F(LevelTest, BackKeyClosesThePausePageDuringItsEntry) {
  withAds = true;
  LoadPlaying();
  BackKey();
  ASSERT_EQ(gm->mGameState, eGAME_STATE::PauseState);
  Seconds(0.25);
  engine.log().Clear();
  BackKey();
  EXPECT_EQ(gm->_sButtonClickTag, "PauseCloseButton");
  Frames(2);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);
  EXPECT_FALSE(GlobalVariables::g_bIsAnimationAvaliable);
  EXPECT_FALSE(Logged(
      "----- RunActions pageType=RunRequestAd Currentlevelnumber1::CurrentPageName"));  // no page action on
                                                                                        // the back key
  // The entry's pending release later clears the already clear lock.
  Seconds(0.5);
  EXPECT_FALSE(GlobalVariables::g_bIsAnimationAvaliable);
  // Reopening replays the whole entry.
  BackKey();
  EXPECT_TRUE(pausePage->activeSelf());
  EXPECT_TRUE(GlobalVariables::g_bIsAnimationAvaliable);
}

TEST_F(LevelTest, PauseMediumBannerAndBannerBack) {
  withAds = true;
  LoadPlaying();
  // Waits out the delayed banner, so that one is on screen when the pause replaces it with the
  // medium one. Closing has to swap them back.
  Seconds(2.5);
  auto* banner = game::bannerAd::instance.get();
  ASSERT_NE(banner, nullptr);
  gm->EnablePausePage();
  EXPECT_TRUE(banner->mediumBannerVisible);
  EXPECT_FALSE(banner->bannerVisible);
  Seconds(0.7);
  gm->ClosePausePage();
  Seconds(0.3);
  EXPECT_TRUE(banner->bannerVisible);
  EXPECT_FALSE(banner->mediumBannerVisible);
}

// ------------------------------------------------------ fail and complete --

TEST_F(LevelTest, FailSequenceOpensTheTimeUpPageAfterOneAndAHalfSeconds) {
  LoadPlaying();
  Sounds();
  game::GameplayManagerProbe::SetState(*gm, eGAME_STATE::GameOverState);
  gm->OnTimeUp();
  EXPECT_TRUE(Logged("OnTimeUp"));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"failed"});
  Seconds(1.45);
  EXPECT_FALSE(timeOut->activeSelf());
  EXPECT_TRUE(inGameUI->activeSelf());
  Seconds(0.1);
  EXPECT_TRUE(timeOut->activeSelf());
  EXPECT_FALSE(inGameUI->activeSelf());
  EXPECT_FALSE(jumpGroup->activeSelf());
  EXPECT_TRUE(Logged("LevelFail"));
  EXPECT_FALSE(Logged("607: HIIIIII"));
  Seconds(1.3);
  EXPECT_TRUE(Logged("607: HIIIIII"));
  EXPECT_LT(LineIndex("LevelFail"), LineIndex("607: HIIIIII"));
}

TEST_F(LevelTest, FailedLevelsCountModuloThree) {
  const int expected[] = {1, 2, 0, 1};
  for (int e : expected) {
    LoadPlaying();
    game::GameplayManagerProbe::SetState(*gm, eGAME_STATE::GameOverState);
    gm->OnTimeUp();
    EXPECT_EQ(game::GameplayManager::ShowRating, e);
    gm->OnTimeUp();  // the same level fails once
    EXPECT_EQ(game::GameplayManager::ShowRating, e);
  }
}

TEST_F(LevelTest, TimeUpPageButtons) {
  withAds = true;
  LoadPlaying();
  game::GameplayManagerProbe::SetState(*gm, eGAME_STATE::GameOverState);
  gm->OnTimeUp();
  Seconds(1.6);

  Tap(tuMG);
  EXPECT_TRUE(Logged("------- ShowMoreGames"));
  EXPECT_EQ(tuMG->GetComponent<game::ButtonScalingAnimation>(), nullptr);  // no press animation

  Tap(tuFB);
  EXPECT_EQ(gm->_sButtonClickTag, "GamePlayFB");
  EXPECT_TRUE(Logged("FB Share"));

  Tap(tuRetry);
  Seconds(0.2);
  EXPECT_TRUE(game::GoatMenuHandler::isRetryPress);
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
}

TEST_F(LevelTest, ATapCoveringRetryAndShareRetriesAndLogsTheShare) {
  LoadPlaying();
  tuFB->transform().SetPosition(tuRetry->transform().position());
  game::GameplayManagerProbe::SetState(*gm, eGAME_STATE::GameOverState);
  gm->OnTimeUp();
  Seconds(1.6);
  Tap(tuRetry);
  EXPECT_TRUE(Logged("FB Share"));
  Seconds(0.2);
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
  EXPECT_TRUE(game::GoatMenuHandler::isRetryPress);
}

TEST_F(LevelTest, CompleteSequenceOpensTheLevelCompletePage) {
  prefs().SetInt("SelectedLevel", 1);  // village level 1: one fruit shop
  LoadPlaying();
  Sounds();
  gm->onObjectCollided(game::eOBJECT_TYPE::FRUIT_SHOP, {0, 0, 0});
  EXPECT_EQ(gm->mGameState, eGAME_STATE::GameWinState);
  // Here the in-game UI goes at the moment of the win, while the fail sequence keeps it until its
  // page opens.
  EXPECT_FALSE(inGameUI->activeSelf());
  EXPECT_FALSE(jumpGroup->activeSelf());
  EXPECT_EQ(Sounds(), std::vector<std::string>{"box"});
  Seconds(1.45);
  EXPECT_FALSE(levelComplete->activeSelf());
  Seconds(0.1);
  EXPECT_TRUE(levelComplete->activeSelf());
  EXPECT_TRUE(Logged("Level Complete"));
  // The earlier read already took the "box" clip, so only what played since then is left: the
  // page's own sound.
  EXPECT_EQ(Sounds(), std::vector<std::string>{"complete"});
  EXPECT_FALSE(Logged("Levelcomplete ads"));
  // The ad step comes well after the page: absent 1.55 s after the hit, present by 4.05 s.
  Seconds(2.5);
  EXPECT_TRUE(Logged("Levelcomplete ads"));
}
