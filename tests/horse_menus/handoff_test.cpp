// The older screens' hand-off: both loaders' names, then the loading scene;
// through the real loading scene the overlay lands on the named target.
#include "HorseFixture.h"
#include "game/core/OlderHandOff.h"
#include "scenes/Scenes.h"

namespace horse {
namespace {

TEST_F(HorseTest, TheHandOffNamesTheTargetForBothLoadersThenLoadsTheLoadingScene) {
  Load("StorePage");
  GV::g_sSceneToBeLoaded = "GoatSelectionScene";
  game::Loading::levelName = "";
  game::OlderHandOff(engine, "HorseSelection");
  EXPECT_EQ(game::Loading::levelName, "HorseSelection");
  EXPECT_EQ(GV::g_sSceneToBeLoaded, "HorseSelection");
  EXPECT_EQ(engine.activeSceneName(), "StorePage");  // the change comes at the end of a frame
  Step();
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
}

// Every caller of these menus, with the overlay's name left at its start
// value: each lands on its own target.
TEST_F(HorseTest, EveryHorseMenuWayOutNamesItsOwnTarget) {
  struct Case {
    const char* scene;
    const char* button;  // a 3D object when `picked`, else a screen texture
    bool picked;
    double wait;  // until the button is in
    const char* target;
  };
  const Case cases[] = {
      {"Menu", "playBtn", false, 0.1, "HorseSelection"},
      {"Menu", "Store", false, 0.1, "StorePage"},
      {"Menu", "PlayButton", true, 0.1, "Game"},
      {"characterSelection", "playOrBuys", true, 0.5, "Game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.button);
    GV::g_sSceneToBeLoaded = "GoatSelectionScene";
    game::Loading::levelName = "";
    Load(c.scene);
    RunFor(c.wait);
    Tap(c.picked ? SeenAt(c.button) : CentreOf(c.button));
    EXPECT_EQ(GV::g_sSceneToBeLoaded, c.target);
    EXPECT_EQ(game::Loading::levelName, c.target);
    EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
  }
}

TEST(HorseHandOffThroughTheLoadingScene, TheOverlayLandsOnTheTargetAndARoundTripRestartsIt) {
  const std::string savedTarget = game::GlobalVariables::g_sSceneToBeLoaded;
  const std::string savedName = game::Loading::levelName;
  const bool savedSettings = game::MenuPage::showSettings;
  {
    eng::Engine engine;
    game::SetWorld(&engine);
    scenes::RegisterAll(engine);
    ASSERT_TRUE(engine.LoadSceneNow("Menu"));
    auto run = [&](double s) {
      for (double t = 0; t < s; t += kFrame) engine.Step(kFrame);
    };
    run(0.5);
    game::OlderHandOff(engine, "StorePage");
    run(2.0);  // the overlay waits at most 1.3 s
    EXPECT_EQ(engine.activeSceneName(), "StorePage");
    // Back and out again while the first overlay still fills.
    engine.LoadScene("menu");
    run(0.1);
    game::OlderHandOff(engine, "HorseSelection");
    run(2.0);
    EXPECT_EQ(engine.activeSceneName(), "HorseSelection");
    EXPECT_TRUE(engine.log().Contains("restarts for 'HorseSelection'"));
    run(8.0);
    EXPECT_EQ(engine.activeSceneName(), "HorseSelection");  // the full bar loads nothing more
    game::SetWorld(nullptr);
  }
  game::GlobalVariables::g_sSceneToBeLoaded = savedTarget;
  game::Loading::levelName = savedName;
  game::MenuPage::showSettings = savedSettings;
}

}  // namespace
}  // namespace horse
