// The timed road through the game's own scenes in one run: the briefing, play,
// the goat butting the level's task prop, the level-complete page paying the
// wallet, and Next through the loading scene into the following level.
#include <cmath>

#include "engine/core/Camera.h"
#include "game/level/CharacterController1.h"
#include "game/level/LevelCompleteHandler.h"
#include "game/level/TaskHandler.h"
#include "scenes/SceneFixture.h"

namespace {

using game::eGAME_STATE;
using game::GameplayManager;

class RoadTest : public SceneTest {
 protected:
  void Click(glm::vec2 at) {
    engine.input().Push({eng::InputEvent::Type::MouseDown, 0, at, ""});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::MouseUp, 0, at, ""});
    Frames(1);
  }
  game::ObjectID* NearestProp(game::eOBJECT_TYPE kind, glm::vec3 from) {
    game::ObjectID* best = nullptr;
    for (game::ObjectID* id : engine.FindObjectsOfType<game::ObjectID>())
      if (id->mObjectType == kind && (!best || glm::distance(id->transform()->position(), from) <
                                                   glm::distance(best->transform()->position(), from)))
        best = id;
    return best;
  }
};

TEST_F(RoadTest, BriefingPlayTaskDoneLevelCompleteWalletAndNextThroughTheLoadingScene) {
  engine.prefs().SetInt("TotalScoreInGame", 50);
  engine.prefs().SetInt("UnlockedLevels", 1);
  EnterLevel("Village_Theme", game::eGAMEPLAY_MODE::TIMETRAIL);  // level 1
  Frames(2);
  GameplayManager* gm = GameplayManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->mGameState, eGAME_STATE::TaskState);
  EXPECT_TRUE(gm->TaskPopUp->activeSelf());
  game::TaskHandler* tasks = game::TaskHandler::Instance();
  ASSERT_NE(tasks, nullptr);
  ASSERT_EQ(tasks->task1, 1) << "level 1 asks for one fruit shop";
  ASSERT_EQ(tasks->task2 + tasks->task3 + tasks->task4, 0);

  // The briefing's OK.
  const auto ok = engine.findScreenElement("TaskOK");
  ASSERT_TRUE(ok.has_value());
  Click(*ok);
  ASSERT_EQ(gm->mGameState, eGAME_STATE::PlayState);

  // The goat is set down a few steps before the nearest fruit shop, facing
  // it, and walks into it.
  auto* goat = game::CharacterController1::Instance();
  ASSERT_NE(goat, nullptr);
  game::ObjectID* shop = NearestProp(game::eOBJECT_TYPE::FRUIT_SHOP, goat->transform()->position());
  ASSERT_NE(shop, nullptr);
  glm::vec3 target = shop->transform()->position();
  glm::vec3 at = goat->transform()->position();
  const glm::vec3 toShop = glm::normalize(glm::vec3(target.x - at.x, 0.0f, target.z - at.z));
  at = glm::vec3(target.x, at.y, target.z) - toShop * 3.0f;
  goat->transform()->SetPosition(at);
  goat->transform()->SetEulerAngles({0.0f, glm::degrees(std::atan2(toShop.x, toShop.z)), 0.0f});
  Axis("Vertical", 0.3f);
  for (int i = 0; i < 8 * 64 && gm->mGameState == eGAME_STATE::PlayState; ++i) Frames(1);
  Axis("Vertical", 0.0f);
  ASSERT_EQ(gm->mGameState, eGAME_STATE::GameWinState) << "the fruit shop completes level 1";
  EXPECT_TRUE(shop->mb_ISCollided);
  EXPECT_EQ(tasks->TASK[0], "1");
  const int score = GameplayManager::m_iCurrentScore;
  EXPECT_GE(score, 20);

  // 1.5 s later the page pays the wallet, counts the completion, unlocks level 2.
  Seconds(1.6);
  ASSERT_TRUE(gm->LevelComplete->activeSelf());
  auto* page = gm->LevelComplete->GetComponent<game::LevelCompleteHandler>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->totalPointsScored,
            score + static_cast<int>(std::nearbyint(gm->levelCompleteTimer *
                                                    game::LevelCompleteHandler::kBonusPerSecond)));
  EXPECT_EQ(engine.prefs().GetInt("TotalScoreInGame", 0), 50 + page->totalPointsScored);
  EXPECT_EQ(engine.prefs().GetInt("taskIndex", 0), 1);
  EXPECT_EQ(engine.prefs().GetInt("UnlockedLevels", 0), 2);
  const int paid = page->totalPointsScored;

  // Next, once the buttons are in: level 2 through the loading scene.
  Seconds(1.5);
  ASSERT_TRUE(engine.findScreenElement);
  const auto next = engine.findScreenElement("lc_Next");
  ASSERT_TRUE(next.has_value());
  Click(*next);
  EXPECT_EQ(engine.prefs().GetInt("SelectedLevel", 0), 2);
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
  for (int i = 0; i < 3 * 64 && engine.activeSceneName() != "Village_Theme"; ++i) Frames(1);
  ASSERT_EQ(engine.activeSceneName(), "Village_Theme");
  Frames(1);
  tasks = game::TaskHandler::Instance();
  ASSERT_NE(tasks, nullptr);
  EXPECT_EQ(tasks->currentTaskIndex, 1) << "level 2 is being played";
  EXPECT_EQ(GameplayManager::Instance()->mGameState, eGAME_STATE::TaskState);
  EXPECT_EQ(engine.prefs().GetInt("TotalScoreInGame", 0), 50 + paid) << "paid once";
  EXPECT_EQ(FaultLines(), std::vector<std::string>{});
}

}  // namespace
