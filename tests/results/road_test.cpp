// The timed roads through the game's own scenes in one run each: the briefing,
// play, the goat butting the level's task prop, the level-complete page paying
// the wallet, and Next through the loading scene into the following level; and
// the countdown running out, the time-up page paying once, and the back key's
// Retry through the loading scene back to the menu.
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/ui/ScreenText.h"
#include "game/level/goat/CharacterController1.h"
#include "game/level/pages/LevelCompleteHandler.h"
#include "game/level/flow/GameTimerHandler.h"
#include "game/level/flow/TaskHandler.h"
#include "game/level/pages/TimeUpHandler.h"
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
  // Level 2's briefing confirmed: its countdown took level 2's time.
  const auto ok2 = engine.findScreenElement("TaskOK");
  ASSERT_TRUE(ok2.has_value());
  Click(*ok2);
  ASSERT_EQ(GameplayManager::Instance()->mGameState, eGAME_STATE::PlayState);
  game::GameTimerHandler* countdown = game::GameTimerHandler::Instance();
  ASSERT_NE(countdown, nullptr);
  EXPECT_GT(countdown->mf_LevelCompleteTimer, tasks->mTime[0]);
  EXPECT_LE(countdown->mf_LevelCompleteTimer, tasks->mTime[1]);
  EXPECT_GT(countdown->mf_LevelCompleteTimer, tasks->mTime[1] - 0.1f);
  EXPECT_EQ(FaultLines(), std::vector<std::string>{});
}

TEST_F(RoadTest, CountdownRunsOutTimeUpPagePaysOnceAndTheBackKeyRetriesThroughTheLoadingScene) {
  engine.prefs().SetInt("IsPlayerPrefs", 1);  // not the first run: the menu keeps the wallet
  engine.prefs().SetInt("TotalScoreInGame", 50);
  EnterLevel("Village_Theme", game::eGAMEPLAY_MODE::TIMETRAIL);
  Frames(2);
  GameplayManager* gm = GameplayManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(gm->TimeOut, nullptr);
  auto* page = gm->TimeOut->GetComponent<game::TimeUpHandler>();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(gm->TimeOut->activeSelf()) << "hidden until the level is lost";

  const auto ok = engine.findScreenElement("TaskOK");
  ASSERT_TRUE(ok.has_value());
  Click(*ok);
  ASSERT_EQ(gm->mGameState, eGAME_STATE::PlayState);

  // The level's score as the hit scoring leaves it, and the last second and
  // a bit of the countdown: the last frame overshoots zero by 0.012 s.
  GameplayManager::m_iCurrentScore = 640;
  engine.prefs().SetInt("CurrentScoreForLevel", 640);
  game::GameTimerHandler* countdown = game::GameTimerHandler::Instance();
  ASSERT_NE(countdown, nullptr);
  countdown->mf_LevelCompleteTimer = 1.0f + 1.0f / 64.0f - 0.012f;
  Frames(64);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);
  Frames(1);
  ASSERT_EQ(gm->mGameState, eGAME_STATE::GameOverState);
  EXPECT_NEAR(gm->levelCompleteTimer, -0.012f, 1e-5f);
  EXPECT_EQ(engine.prefs().GetInt("TotalScoreInGame", 0), 50);

  // 1.5 s later the page: bonus -0.6, total 639, paid once.
  Seconds(1.4);
  EXPECT_FALSE(gm->TimeOut->activeSelf());
  Seconds(0.2);
  ASSERT_TRUE(gm->TimeOut->activeSelf());
  auto text = [](const eng::Ref<eng::GameObject>& o) { return o->GetComponent<eng::ScreenText>()->text; };
  EXPECT_EQ(text(page->lc_ScoreDisplay), "640");
  EXPECT_EQ(text(page->lc_TimeBonusDisplay), "-1");
  EXPECT_EQ(text(page->lc_TotalScoreDisplay), "639");
  EXPECT_EQ(page->totalPointsScored, 639);
  EXPECT_EQ(engine.prefs().GetInt("TotalScoreInGame", 0), 50 + 639);

  // The back key retries at once, under the entry's lock: through the loading
  // scene back to the menu, at goat selection.
  ASSERT_TRUE(game::GlobalVariables::g_bIsAnimationAvaliable);
  engine.input().Push({eng::InputEvent::Type::KeyDown, 0, {}, "Escape"});
  Frames(1);
  engine.input().Push({eng::InputEvent::Type::KeyUp, 0, {}, "Escape"});
  EXPECT_TRUE(game::GoatMenuHandler::isRetryPress);
  EXPECT_EQ(game::GlobalVariables::g_sSceneToBeLoaded, "GoatSelectionScene");
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
  for (int i = 0; i < 3 * 64 && engine.activeSceneName() != "GoatSelectionScene"; ++i) Frames(1);
  ASSERT_EQ(engine.activeSceneName(), "GoatSelectionScene");
  Seconds(1.0);
  EXPECT_EQ(engine.prefs().GetInt("TotalScoreInGame", 0), 50 + 639) << "paid once";
  EXPECT_EQ(engine.prefs().GetInt("taskIndex", 0), 0) << "a lost level counts no completion";
  EXPECT_EQ(FaultLines(), std::vector<std::string>{});
}

}  // namespace
