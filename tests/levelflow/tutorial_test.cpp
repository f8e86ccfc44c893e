// The first-play tutorial, walked through the way a player meets it.
#include <glm/glm.hpp>

#include "levelflow/FlowFixture.h"

namespace {

using State = game::eGAME_STATE;

class TutorialTest : public FlowTest {
 protected:
  TutorialTest() {
    tutorialDone = false;
    tCount = 0;  // the step a fresh game gives the briefing
  }
  eng::GameObject* toggle() { return pages.panelToggle; }
  glm::vec3 HintAt() { return pages.tutorialText->transform().localPosition(); }
  bool JoystickEnabled() { return joystick->GetComponent<eng::VirtualJoystick>()->enabled(); }
  void ExpectHint(glm::vec3 at, const char* picture) {
    EXPECT_EQ(HintAt(), at);
    EXPECT_EQ(HintPicture(), picture);
  }
};

TEST_F(TutorialTest, WalkThroughFromTheBriefingToTheJoystick) {
  Load("Village_Theme");
  EXPECT_FALSE(JoystickEnabled());  // held from the level's start
  EXPECT_FALSE(pages.fadeBG->activeSelf());

  // OK: step 1 points at the camera button.
  Tap(pages.okButton);
  ASSERT_EQ(gm->mGameState, State::PlayState);
  EXPECT_EQ(keeper().tCount, 1);
  EXPECT_TRUE(pages.fadeBG->activeSelf());
  EXPECT_TRUE(pages.tutorialText->activeSelf());
  ExpectHint({0.56f, 0.63f, 15.0f}, "TutorialHint0");
  EXPECT_EQ(Depth(cameraButton), 15.0f);
  EXPECT_TRUE(Pulsing(cameraButton));

  // Only the camera button answers at step 1.
  Tap(pauseButton);
  Tap(toggle());
  Tap(joystick);
  Seconds(0.5);
  EXPECT_EQ(gm->mGameState, State::PlayState);
  EXPECT_EQ(keeper().tCount, 1);
  EXPECT_EQ(panel()->taskCount, 0);

  // Three camera taps: the preset wraps to 1 and step 4 points at the arrow.
  Seconds(2.0);
  const float timeLeftBefore = timer()->mf_LevelCompleteTimer;
  EXPECT_LT(timeLeftBefore, 58.0f);  // the countdown runs during the tutorial
  Tap(cameraButton);
  Tap(cameraButton);
  EXPECT_EQ(gm->mi_CameraID, 3);
  EXPECT_EQ(keeper().tCount, 1);
  Tap(cameraButton);
  EXPECT_EQ(gm->mi_CameraID, 1);
  EXPECT_EQ(keeper().tCount, 4);
  EXPECT_EQ(Depth(cameraButton), 5.0f);
  EXPECT_EQ(cameraButton->transform().localScale(), glm::vec3(0.0f));
  EXPECT_FALSE(Pulsing(cameraButton));
  EXPECT_EQ(pauseClose->transform().localScale(), glm::vec3(0.0f));
  EXPECT_EQ(Depth(toggle()), 15.0f);
  EXPECT_TRUE(Pulsing(toggle()));
  ExpectHint({0.365f, 0.7f, 20.0f}, "TutorialHint3");

  // The arrow: in, and the hint goes out of view; out, and step 5.
  Tap(toggle());
  EXPECT_EQ(panel()->taskCount, 1);
  EXPECT_EQ(HintAt(), glm::vec3(500.0f, 500.0f, 20.0f));
  EXPECT_EQ(keeper().tCount, 4);
  Seconds(0.7);
  ASSERT_FALSE(panel()->isRunning);
  Tap(toggle());
  EXPECT_EQ(panel()->taskCount, 0);
  EXPECT_EQ(keeper().tCount, 5);
  EXPECT_EQ(Depth(toggle()), 4.0f);
  EXPECT_FALSE(Pulsing(toggle()));
  EXPECT_EQ(Depth(jumpButton), 15.0f);
  EXPECT_TRUE(Pulsing(jumpButton));
  ExpectHint({0.61f, 0.13f, 20.0f}, "TutorialHint4");
  Seconds(0.7);
  // Back at its rest size once its press feedback is over.
  EXPECT_EQ(glm::vec2(toggle()->transform().localScale()), glm::vec2(0.0f));

  // A further arrow tap at step 5 is ignored.
  Tap(toggle());
  EXPECT_EQ(panel()->taskCount, 0);
  EXPECT_FALSE(panel()->isRunning);

  // Jump: step 6 points at the joystick.
  Tap(jumpButton);
  EXPECT_EQ(keeper().tCount, 6);
  EXPECT_EQ(Depth(jumpButton), 0.0f);
  EXPECT_FALSE(Pulsing(jumpButton));
  EXPECT_EQ(Depth(joystick), 15.0f);
  EXPECT_TRUE(Pulsing(joystick));
  ExpectHint({0.09f, 0.15f, 20.0f}, "TutorialHint5");
  EXPECT_FALSE(JoystickEnabled());

  // Joystick: the end.
  Tap(joystick);
  EXPECT_EQ(keeper().tCount, 7);
  EXPECT_FALSE(pages.fadeBG->activeSelf());
  EXPECT_FALSE(pages.tutorialText->activeSelf());
  EXPECT_EQ(Depth(joystick), 1.0f);
  EXPECT_FALSE(Pulsing(joystick));
  EXPECT_TRUE(JoystickEnabled());
  EXPECT_EQ(prefs().GetInt("tutorialIndex", 0), 1);
  EXPECT_TRUE(gm->IsTutorialComplete());
  // The countdown started again from the full minute.
  EXPECT_GT(timer()->mf_LevelCompleteTimer, 60.0f - 2.0f * static_cast<float>(kDt) - 1e-4f);
  EXPECT_EQ(timerText()->text, "01:00");

  // Steps 2 and 3 never ran.
  EXPECT_FALSE(engine.log().HasLine("Pause Help"));
  EXPECT_FALSE(engine.log().HasLine("Pause Close Help"));

  // Done: the pause button works now, and the arrow at any time.
  Tap(pauseButton);
  Seconds(0.3);
  EXPECT_EQ(gm->mGameState, State::PauseState);
}

TEST_F(TutorialTest, JumpAtStepOneSkipsToStepSixLeavingTheCameraButtonLifted) {
  Load("Village_Theme");
  Tap(pages.okButton);
  Tap(jumpButton);
  EXPECT_EQ(keeper().tCount, 6);
  EXPECT_EQ(Depth(jumpButton), 0.0f);
  EXPECT_EQ(Depth(joystick), 15.0f);
  EXPECT_EQ(Depth(cameraButton), 15.0f);
  EXPECT_TRUE(Pulsing(cameraButton));
  // The camera button no longer answers (the step is not 1).
  Tap(cameraButton);
  EXPECT_EQ(gm->mi_CameraID, 1);
}

TEST_F(TutorialTest, FreeRoamRunsOnlyTheLastTwoSteps) {
  tCount = 1;
  Load("Game", game::eGAMEPLAY_MODE::FREE_ROAM);
  ASSERT_EQ(gm->mGameState, State::PlayState);
  EXPECT_FALSE(JoystickEnabled());
  EXPECT_FALSE(pages.fadeBG->activeSelf());
  Tap(joystick);  // step 1: nothing
  EXPECT_EQ(keeper().tCount, 1);
  Tap(jumpButton);
  EXPECT_EQ(keeper().tCount, 6);
  EXPECT_EQ(Depth(joystick), 15.0f);
  Tap(joystick);
  EXPECT_EQ(keeper().tCount, 7);
  EXPECT_TRUE(JoystickEnabled());
  EXPECT_EQ(prefs().GetInt("tutorialIndex", 0), 1);
  EXPECT_EQ(gm->levelCompleteTimer, 0.0f);  // no countdown to restart
}

TEST_F(TutorialTest, TimeOutClearsTheHintAndTheDarkening) {
  levels = OneLevel(2.0f, 1, 0, 0, 0);
  Load("Village_Theme");
  Tap(pages.okButton);
  ASSERT_TRUE(pages.fadeBG->activeSelf());
  Seconds(2.5);
  EXPECT_EQ(gm->mGameState, State::GameOverState);
  EXPECT_FALSE(pages.fadeBG->activeSelf());
  EXPECT_FALSE(pages.tutorialText->activeSelf());
  EXPECT_EQ(prefs().GetInt("tutorialIndex", 0), 0);
}

TEST_F(TutorialTest, StepsOutsideOneToSevenAndStepsAfterTheEndChangeNothing) {
  Load("Village_Theme");
  const glm::vec3 hint = HintAt();
  for (int step : {0, -1, 8, 100}) {
    gm->SetToAnimation(step);
    EXPECT_FALSE(pages.fadeBG->activeSelf()) << step;
    EXPECT_EQ(HintAt(), hint) << step;
    EXPECT_EQ(Depth(cameraButton), 2.0f) << step;
  }
  prefs().SetInt("tutorialIndex", 1);
  for (int step = 1; step <= 7; ++step) gm->SetToAnimation(step);
  EXPECT_FALSE(pages.fadeBG->activeSelf());
  EXPECT_EQ(HintAt(), hint);
  EXPECT_EQ(Depth(cameraButton), 2.0f);
  EXPECT_EQ(Depth(joystick), 2.0f);
  EXPECT_FALSE(JoystickEnabled());
}

TEST_F(TutorialTest, TheUnreachedPauseStepsLiftThePauseButtonsWhenRunDirectly) {
  Load("Village_Theme");
  gm->SetToAnimation(1);
  gm->SetToAnimation(2);
  EXPECT_TRUE(engine.log().HasLine("Pause Help"));
  EXPECT_EQ(Depth(cameraButton), 1.0f);
  EXPECT_FALSE(Pulsing(cameraButton));
  EXPECT_EQ(Depth(pauseButton), 15.0f);
  ExpectHint({0.64f, 0.66f, 20.0f}, "TutorialHint1");
  gm->SetToAnimation(3);
  EXPECT_TRUE(engine.log().HasLine("Pause Close Help"));
  EXPECT_EQ(Depth(pauseButton), 1.0f);
  EXPECT_EQ(pauseButton->transform().localScale(), glm::vec3(0.0f));
  EXPECT_EQ(Depth(pauseClose), 15.0f);
  ExpectHint({0.57f, 0.45f, 20.0f}, "TutorialHint2");
}

}  // namespace
