// The level's state rules: a won or lost level stays won or lost whatever is
// called afterwards, each return to play comes only from the state that leads
// there, and a pause press or the pause page's exit that ends after the level
// left play or pause changes nothing.
#include <functional>
#include <tuple>

#include "support/GameplayManagerProbe.h"
#include "level/LevelFixture.h"

using game::eGAME_STATE;
using game::GlobalVariables;

namespace {

enum class End { Lost, Won };

// The name becomes part of a generated test name, so it must be unique in the table and use only
// letters, digits and underscores.
struct Entry {
  const char* name;
  std::function<void(game::GameplayManager&, eng::Engine&)> call;
};

// The page must exist and carry its handler, which holds after any level load by the fixture.
game::PausePageHandler& PausePage(game::GameplayManager& gm) {
  return *gm.PausePage->GetComponent<game::PausePageHandler>();
}

// Every way the level's state is written after it ended.
const Entry kEntries[] = {
    {"CompleteSequence", [](game::GameplayManager& gm, eng::Engine&) { gm.SetToTaskHandler(0, 1, 1); }},
    {"TimeUp",
     [](game::GameplayManager& gm, eng::Engine&) {
       gm.ChangeState(eGAME_STATE::GameOverState);  // as the countdown does before it calls
       gm.OnTimeUp();
     }},
    {"InGameUIEnable", [](game::GameplayManager& gm, eng::Engine&) { gm.InGameUIEnable(); }},
    {"PausePressEnd",
     [](game::GameplayManager& gm, eng::Engine&) {
       gm._sButtonClickTag = GlobalVariables::g_sPauseButton;
       gm.ButtonClickAnimationComplete();
     }},
    {"EnablePausePage", [](game::GameplayManager& gm, eng::Engine&) { gm.EnablePausePage(); }},
    {"ClosePausePage", [](game::GameplayManager& gm, eng::Engine&) { gm.ClosePausePage(); }},
    {"PauseExitEnd",
     [](game::GameplayManager& gm, eng::Engine&) { PausePage(gm).AnimationCompleteCallBack(); }},
    {"AchievementUnlockEnd",
     [](game::GameplayManager&, eng::Engine&) {
       game::AchievementAnimationScript::Instance()->destroyObjectAfterEffects();
     }},
    {"CameraChangeEasing", [](game::GameplayManager& gm, eng::Engine&) { gm.RotateCameraOnCarSelect(); }},
    {"CameraChangeEnd", [](game::GameplayManager& gm, eng::Engine&) { gm.invokeForTimeScaleChannge(); }},
};

class EndStateTest : public LevelTest, public ::testing::WithParamInterface<std::tuple<End, size_t>> {
 protected:
  // Village level 1 is won by one fruit shop.
  void Reach(End end) {
    prefs().SetInt("SelectedLevel", 1);
    withAchievements = true;
    LoadPlaying();
    if (end == End::Won) {
      gm->onObjectCollided(game::eOBJECT_TYPE::FRUIT_SHOP, {0, 0, 0});
    } else {
      gm->ChangeState(eGAME_STATE::GameOverState);
      gm->OnTimeUp();
    }
  }
};

}  // namespace

// Checks the state twice: straight after the late call, and again once delayed work has had time
// to run. The first catches an immediate overwrite, the second a routine or fade that writes the
// state later.
TEST_P(EndStateTest, TheFirstEndStateStays) {
  const auto [end, index] = GetParam();
  const Entry& entry = kEntries[index];
  const eGAME_STATE reached = end == End::Won ? eGAME_STATE::GameWinState : eGAME_STATE::GameOverState;
  Reach(end);
  ASSERT_EQ(gm->mGameState, reached);
  // Places the late call shortly after the end, when delayed parts of the end sequence may still
  // be waiting and could be disturbed.
  Seconds(0.5);

  entry.call(*gm, engine);
  EXPECT_EQ(gm->mGameState, reached) << "at the call";
  Seconds(2.0);  // the end pages are up, every pending routine and fade has run

  EXPECT_EQ(gm->mGameState, reached);
  // A pause or camera change that slipped through could leave the game's time slowed or stopped
  // even with the right state.
  EXPECT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_FALSE(inGameUI->activeSelf()) << "the HUD stays hidden";
  EXPECT_FALSE(pausePage->activeSelf());
  EXPECT_EQ(timeOut->activeSelf(), end == End::Lost);
  EXPECT_EQ(levelComplete->activeSelf(), end == End::Won);
  // Each end sequence ran once.
  EXPECT_EQ(engine.log().Count("LevelFail"), end == End::Lost ? 1u : 0u);
  // Visible pages cannot show that a sequence ran twice, but the number of log lines can.
  EXPECT_EQ(engine.log().Count("Level Complete"), end == End::Won ? 1u : 0u);
  // Counts from zero because the fixture's destructor resets this static after each test.
  EXPECT_EQ(game::GameplayManager::ShowRating, end == End::Lost ? 1 : 0);
}

// Every row of kEntries runs once for a lost and once for a won level, so a new row adds two tests
// with no change here.
INSTANTIATE_TEST_SUITE_P(EveryEntry, EndStateTest,
                         ::testing::Combine(::testing::Values(End::Lost, End::Won),
                                            ::testing::Range<size_t>(0, std::size(kEntries))),
                         [](const auto& info) {
                           // Index 1 with End::Lost, for example, gives "Lost_TimeUp".
                           return std::string(std::get<0>(info.param) == End::Won ? "Won_" : "Lost_") +
                                  kEntries[std::get<1>(info.param)].name;
                         });

// ---- returns to play only from the state the transition table names ----

TEST_F(LevelTest, EachWayBackToPlayStartsOnlyFromItsOwnState) {
  struct Case {
    const char* name;
    eGAME_STATE from;  // the one state this way leaves
    std::function<void(game::GameplayManager&)> call;
  };
  const Case cases[] = {
      {"briefing OK", eGAME_STATE::TaskState, [](game::GameplayManager& gm) { gm.InGameUIEnable(); }},
      {"pause exit end", eGAME_STATE::PauseState,
       [](game::GameplayManager& gm) { PausePage(gm).AnimationCompleteCallBack(); }},
      {"unlock end", eGAME_STATE::AchievementAnimation,
       [](game::GameplayManager&) {
         game::AchievementAnimationScript::Instance()->destroyObjectAfterEffects();
       }},
      {"camera change end", eGAME_STATE::CameraChangeState,
       [](game::GameplayManager& gm) { gm.invokeForTimeScaleChannge(); }},
  };
  const eGAME_STATE others[] = {
      eGAME_STATE::TaskState,         eGAME_STATE::PauseState,      eGAME_STATE::AchievementAnimation,
      eGAME_STATE::CameraChangeState, eGAME_STATE::ShowAchievement, eGAME_STATE::InitialState};
  withAchievements = true;
  Load("Village_Theme");
  for (const Case& c : cases) {
    for (eGAME_STATE s : others) {
      game::GameplayManagerProbe::SetState(*gm, s);
      c.call(*gm);
      const eGAME_STATE want = s == c.from ? eGAME_STATE::PlayState : s;
      EXPECT_EQ(gm->mGameState, want) << c.name << " from state " << static_cast<int>(s);
    }
  }
}

TEST_F(LevelTest, TheBriefingOkOutsideTheBriefingShowsNothing) {
  Load("Village_Theme");
  game::GameplayManagerProbe::SetState(*gm, eGAME_STATE::PauseState);
  gm->InGameUIEnable();
  EXPECT_FALSE(inGameUI->activeSelf());
  EXPECT_FALSE(taskPanel->activeSelf());
  EXPECT_TRUE(Logged("GameplayManager: no return to play from state 1"));
}

TEST_F(LevelTest, AchievementCloseButtonsReturnToPlay) {
  Load("Village_Theme");
  game::GameplayManagerProbe::SetState(*gm, eGAME_STATE::ShowAchievement);
  auto* close = engine.CreateObject("A_closeBtn");
  eng::ScreenTexture::Add(*close, eng::Rect(-40, -40, 80, 80));
  close->transform().SetPosition({0.5f, 0.5f, 4.0f});
  gm->A_closeBtn = close;
  achievementPopUp->SetActive(true);
  Tap(close);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);
  EXPECT_FALSE(achievementPopUp->activeSelf());
  EXPECT_TRUE(inGameUI->activeSelf());
}

// ---- the pause press and the pause page's exit ----

TEST_F(LevelTest, APausePressEndingAfterTheLevelLeftPlayDoesNothing) {
  withAds = true;
  LoadPlaying();
  engine.input().Push({eng::InputEvent::Type::TouchDown, 0, Centre(pauseButton)});
  Frames(1);
  ASSERT_EQ(gm->_sButtonClickTag, "PauseButton");
  // The time runs out while the button is still pressed.
  game::GameplayManagerProbe::SetState(*gm, eGAME_STATE::GameOverState);
  gm->OnTimeUp();
  Seconds(0.3);  // the press animation is over
  EXPECT_EQ(gm->mGameState, eGAME_STATE::GameOverState);
  EXPECT_FALSE(pausePage->activeSelf());
  EXPECT_FALSE(Logged("----- RunActions pageType=RunShowAd Currentlevelnumber1::CurrentPageName"));
  EXPECT_TRUE(Logged("GameplayManager: the level left play during the pause press"));
  Seconds(1.5);
  EXPECT_TRUE(timeOut->activeSelf());
}

// The counterpart to the test above: the check on the state must not block an ordinary pause.
TEST_F(LevelTest, APausePressInPlayStillPauses) {
  LoadPlaying();
  Tap(pauseButton);
  Seconds(0.2);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PauseState);
  EXPECT_TRUE(pausePage->activeSelf());
}

TEST_F(LevelTest, ThePauseExitAlwaysFreesTheLockAndHidesThePageButResumesOnlyAPause) {
  struct Case {
    eGAME_STATE at;    // the level's state when the exit ends
    eGAME_STATE want;  // afterwards
  };
  const Case cases[] = {{eGAME_STATE::PauseState, eGAME_STATE::PlayState},
                        {eGAME_STATE::GameWinState, eGAME_STATE::GameWinState},
                        {eGAME_STATE::GameOverState, eGAME_STATE::GameOverState},
                        {eGAME_STATE::AchievementAnimation, eGAME_STATE::AchievementAnimation}};
  for (const Case& c : cases) {
    LoadPlaying();
    gm->EnablePausePage();
    Seconds(0.7);
    gm->ClosePausePage();
    ASSERT_TRUE(GlobalVariables::g_bIsAnimationAvaliable) << "the exit holds the lock";
    game::GameplayManagerProbe::SetState(*gm, c.at);
    Frames(3);  // the 0.01 s fade ends and calls back
    EXPECT_EQ(gm->mGameState, c.want) << static_cast<int>(c.at);
    EXPECT_FALSE(GlobalVariables::g_bIsAnimationAvaliable) << static_cast<int>(c.at);
    EXPECT_FALSE(pausePage->activeSelf()) << static_cast<int>(c.at);
  }
}

TEST_F(LevelTest, ALevelWonBehindThePausePageKeepsItsHudHiddenWhenThePageCloses) {
  prefs().SetInt("SelectedLevel", 1);
  LoadPlaying();
  gm->EnablePausePage();
  Seconds(0.7);
  gm->onObjectCollided(game::eOBJECT_TYPE::FRUIT_SHOP, {0, 0, 0});  // the goat still walks in pause
  ASSERT_EQ(gm->mGameState, eGAME_STATE::GameWinState);
  BackKey();  // the pause page's back key closes it
  Frames(2);
  EXPECT_FALSE(pausePage->activeSelf());
  EXPECT_FALSE(inGameUI->activeSelf());
  // Checked separately because the jump group is not a child of InGameUI.
  EXPECT_FALSE(jumpGroup->activeSelf());
  EXPECT_EQ(gm->mGameState, eGAME_STATE::GameWinState);
  // The win page comes up after a delay, so it is checked only now.
  Seconds(1.6);
  EXPECT_TRUE(levelComplete->activeSelf());
}

// ---- the camera presets without their anchor ----

TEST_F(LevelTest, WithoutCamLookAtThePresetsSetOnlyDistanceAndHeight) {
  LoadPlaying();
  engine.Destroy(camLookAt);
  camLookAt = nullptr;
  // Lets the destruction take effect before the first preset looks for the anchor.
  Frames(1);
  // Drops earlier lines, so the count at the end covers only the three taps.
  engine.log().Clear();
  // Distance and height in the order the presses bring them, starting from a freshly loaded level.
  const float want[][2] = {{2.0f, 0.7f}, {4.0f, 1.25f}, {3.0f, 1.5f}};
  for (const auto& w : want) {
    Tap(cameraButton);
    EXPECT_FLOAT_EQ(follow->distance, w[0]);
    EXPECT_FLOAT_EQ(follow->height, w[1]);
  }
  // One line per tap: the anchor is missed each time, yet distance and height are still set.
  EXPECT_EQ(engine.log().Count("GameplayManager: no CamLookAt for the camera preset"), 3u);
  EXPECT_FALSE(gm->cameraLookAt);
}
