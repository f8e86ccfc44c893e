// The task and tutorial pages inside the real level scenes.
#include <glm/glm.hpp>

#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/GameManager.h"
#include "game/level/pages/ArrowScript.h"
#include "game/level/flow/GameTimerHandler.h"
#include "game/level/pages/TaskInGamePage.h"
#include "scenes/SceneFixture.h"

namespace {

using State = game::eGAME_STATE;

class LevelSceneFlowTest : public SceneTest {
 protected:
  glm::vec2 Centre(const char* name) {
    eng::GameObject* o = engine.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<eng::ScreenTexture>()->GetScreenRect().center() : glm::vec2(-1.0f);
  }
};

TEST_F(LevelSceneFlowTest, AFreshGameTapsThroughTheBriefingIntoTheTutorialWithTheCountdownRunning) {
  EnterLevel("Village_Theme", game::eGAMEPLAY_MODE::TIMETRAIL, 1, /*tutorialDone=*/false);
  Seconds(1.5);  // the input lock of the load is released
  game::GameplayManager* gm = game::GameplayManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->mGameState, State::TaskState);
  EXPECT_EQ(gm->UIGUIText.size(), 8u);
  EXPECT_EQ(gm->UIGUIText[0]->text, "0 / 1");  // village level 1: one fruit shop
  EXPECT_EQ(gm->UIGUIText[1]->text, "");       // no cart asked for: done from the start

  Tap(Centre("TaskOK"));
  EXPECT_EQ(gm->mGameState, State::PlayState);
  EXPECT_EQ(game::GameManager::Instance()->tCount, 1);
  EXPECT_TRUE(gm->fadeBG->activeSelf());
  EXPECT_EQ(gm->TutorialText->transform().localPosition(), glm::vec3(0.56f, 0.63f, 15.0f));

  // The countdown sits on the HUD's timer image and runs from level 1's time.
  game::GameTimerHandler* timer = game::GameTimerHandler::Instance();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->transform()->parent()->gameObject()->name(), "TimeImg");
  Seconds(1.0);
  EXPECT_EQ(timer->gameObject()->GetComponent<eng::ScreenText>()->text, "00:59");

  // The guide arrow found the scene's fruit shops and points at one.
  auto* arrow = engine.FindObjectOfType<game::ArrowScript>();
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(arrow->currentTarget(), nullptr);
  EXPECT_FALSE(arrow->allObjs.empty());
  EXPECT_EQ(arrow->currentTarget()->tag(), arrow->currentTarget()->name());

  // Through to the end of the tutorial without a missing part on the way.
  Tap(Centre("CameraButton"));
  Tap(Centre("CameraButton"));
  Tap(Centre("CameraButton"));
  ASSERT_EQ(game::GameManager::Instance()->tCount, 4);
  Tap(Centre("TaskPanelArrow"));
  Seconds(0.7);
  Tap(Centre("TaskPanelArrow"));
  ASSERT_EQ(game::GameManager::Instance()->tCount, 5);
  Tap(Centre("Jump Button"));
  ASSERT_EQ(game::GameManager::Instance()->tCount, 6);
  Tap(Centre("MobileJoystick"));
  EXPECT_EQ(game::GameManager::Instance()->tCount, 7);
  EXPECT_TRUE(gm->IsTutorialComplete());
  EXPECT_FALSE(gm->fadeBG->activeSelf());
  EXPECT_EQ(FaultLines(), std::vector<std::string>{});
}

TEST_F(LevelSceneFlowTest, TheTaskPanelTogglesOnceTheTutorialIsDone) {
  EnterLevel("Jungle_Theme", game::eGAMEPLAY_MODE::TIMETRAIL);
  Seconds(1.5);
  game::GameplayManager* gm = game::GameplayManager::Instance();
  Tap(Centre("TaskOK"));
  ASSERT_EQ(gm->mGameState, State::PlayState);
  game::TaskInGamePage* panel = game::TaskInGamePage::Instance();
  ASSERT_NE(panel, nullptr);
  Tap(Centre("TaskPanelArrow"));
  Seconds(0.7);
  EXPECT_EQ(panel->taskCount, 1);
  EXPECT_FLOAT_EQ(panel->transform()->position().y, 0.8f);
  // Jungle level 1 asks for one sunflower only.
  EXPECT_EQ(gm->UIGUIText[7]->text, "0 / 1");
  EXPECT_EQ(gm->UIGUIText[4]->text, "");
}

TEST_F(LevelSceneFlowTest, FreeRoamSwitchesTheCountdownOff) {
  EnterLevel("GameJungle", game::eGAMEPLAY_MODE::FREE_ROAM);
  Seconds(2.0);
  EXPECT_EQ(game::GameTimerHandler::Instance(), nullptr);
  EXPECT_EQ(game::GameplayManager::Instance()->levelCompleteTimer, 0.0f);
}

}  // namespace
