// The hand-off in the game's own scenes: the start scene, the loading scene,
// the menu and a real level, as the executable registers them.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/fx/Light.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/LoadingPage.h"
#include "game/core/World.h"
#include "game/level/flow/GameplayManager.h"
#include "scenes/Scenes.h"

namespace {

// Walks one engine, with all the game's scenes registered, from the start scene through the
// loading scene to the menu, then through the loading scene again to a level. Each leg steps fixed
// frames until the target scene is active and then until no overlay is left. The preferences
// written before the first load are read back at the end.
class GameRoadTest : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 64.0;
  eng::Engine engine;

  GameRoadTest() {
    game::SetWorld(&engine);
    scenes::RegisterAll(engine);
  }
  // Statics outlive the fixture, so values changed here would leak into the next test. This body
  // runs before the engine member is destroyed, so the world is cleared while the engine still
  // exists.
  ~GameRoadTest() override {
    game::GlobalVariables::g_sSceneToBeLoaded = "GoatSelectionScene";
    game::GlobalVariables::g_bIsAnimationAvaliable = true;
    game::GlobalVariables::g_bIsMoveBack = true;
    game::GameplayManager::m_iCurrentScore = 0;
    game::SetWorld(nullptr);
  }
  // The condition is tested before each step, so one that already holds costs no frame. It is
  // tested once more on return, so success in the very last step counts. A limit of 120 is 1.875 s
  // of game time.
  bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) engine.Step(kDt);
    return done();
  }
  std::vector<game::LoadingPage*> Overlays() const {
    return engine.FindObjectsOfType<game::LoadingPage>(true);
  }
};

TEST_F(GameRoadTest, StartToMenuToALevelKeepsTheWalletAndTheTaskIndex) {
  engine.prefs().SetInt("IsPlayerPrefs", 1);  // not a first run: the menu keeps the wallet
  engine.prefs().SetInt(game::GlobalVariables::g_sTotalPointsScored, 777);
  engine.prefs().SetInt("taskIndex", 2);
  engine.prefs().SetInt("tutorialIndex", 1);
  engine.prefs().SetInt("SelectedLevel", 1);

  engine.prefs().SetString("IsGotWelcomeGift", "true");
  ASSERT_TRUE(engine.LoadSceneNow("StartScene"));
  ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "GoatSelectionScene"; }, 500));
  ASSERT_TRUE(StepUntil([&] { return Overlays().empty(); }, 600));
  EXPECT_FALSE(game::GameManager::Instance()->isLoadingPageEnable);

  // From the menu to the village level, as the level launch does.
  game::GlobalVariables::g_sSceneToBeLoaded = "Village_Theme";
  engine.LoadScene("LoadingScene");
  engine.Step(kDt);
  ASSERT_EQ(engine.activeSceneName(), "LoadingScene");
  ASSERT_EQ(Overlays().size(), 1u);
  eng::Light* light = Overlays()[0]->dLight->GetComponent<eng::Light>();
  EXPECT_TRUE(light->enabled());
  ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "Village_Theme"; }, 120));
  ASSERT_NE(game::GameplayManager::Instance(), nullptr);
  EXPECT_FALSE(light->enabled());  // the level switched the overlay's light off when it woke
  EXPECT_TRUE(game::GameManager::Instance()->isLoadingPageEnable);
  ASSERT_TRUE(StepUntil([&] { return Overlays().empty(); }, 600));
  EXPECT_FALSE(game::GameManager::Instance()->isLoadingPageEnable);
  EXPECT_EQ(engine.activeSceneName(), "Village_Theme");
  EXPECT_NE(game::GameplayManager::Instance(), nullptr);

  EXPECT_EQ(engine.prefs().GetInt(game::GlobalVariables::g_sTotalPointsScored), 777);
  EXPECT_EQ(engine.prefs().GetInt("taskIndex"), 2);
  EXPECT_EQ(engine.FindObjectsOfType<game::GameManager>(true).size(), 1u);
}

}  // namespace
