#pragma once
// Runs the game's registered scenes in an engine of its own, headless at a
// fixed frame time, with the process-wide game state put back afterwards.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/props/ObjectID.h"
#include "game/menu/GoatMenuHandler.h"
#include "scenes/Scenes.h"

class SceneTest : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 64.0;  // exact in binary

  eng::Engine engine;

  SceneTest() {
    game::SetWorld(&engine);
    scenes::RegisterAll(engine);
  }
  ~SceneTest() override {
    using G = game::GlobalVariables;
    G::mGamePlayMode = saved_.mode;
    G::mGameTheme = saved_.theme;
    G::g_sSceneToBeLoaded = saved_.scene;
    G::g_iCurrentGoatSelected = saved_.goat;
    G::g_bIsAnimationAvaliable = saved_.lock;
    G::g_bIsMoveBack = saved_.moveBack;
    game::GoatMenuHandler::isRetryPress = saved_.retry;
    game::GameplayManager::m_iCurrentScore = 0;
    game::SetWorld(nullptr);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }

  // Loads `scene` as a level is entered from the menu: the play mode, the
  // chosen goat, the tutorial done or not, and the input lock still set.
  void EnterLevel(const std::string& scene, game::eGAMEPLAY_MODE mode, int goat = 1,
                  bool tutorialDone = true) {
    game::GlobalVariables::mGamePlayMode = mode;
    game::GlobalVariables::g_iCurrentGoatSelected = goat;
    game::GlobalVariables::g_bIsAnimationAvaliable = true;
    engine.prefs().SetInt("tutorialIndex", tutorialDone ? 1 : 0);
    engine.prefs().SetInt("SelectedLevel", 1);
    ASSERT_TRUE(engine.LoadSceneNow(scene));
  }

  // Log lines that tell of a fault: exceptions, missing resources or scene
  // parts, error reports.
  std::vector<std::string> FaultLines() const {
    static const char* const kMarks[] = {"Exception", "Error",  "error",       "Resources: no", ": no ",
                                         "couldn't",  "has no", "not avaliab", "not found"};
    std::vector<std::string> out;
    for (const std::string& line : const_cast<eng::Engine&>(engine).log().Lines())
      for (const char* m : kMarks)
        if (line.find(m) != std::string::npos) {
          out.push_back(line);
          break;
        }
    return out;
  }

  // Props of the loaded scene by kind.
  std::map<game::eOBJECT_TYPE, int> PropCounts() const {
    std::map<game::eOBJECT_TYPE, int> counts;
    for (const game::ObjectID* id : engine.FindObjectsOfType<game::ObjectID>(true)) ++counts[id->mObjectType];
    return counts;
  }

  void Touch(eng::InputEvent::Type type, glm::vec2 at) { engine.input().Push({type, 0, at}); }
  // A one-finger tap: down in one frame, up in the next.
  void Tap(glm::vec2 at) {
    Touch(eng::InputEvent::Type::TouchDown, at);
    Frames(1);
    Touch(eng::InputEvent::Type::TouchUp, at);
    Frames(1);
  }
  void Axis(const char* name, float value) {
    engine.input().Push({eng::InputEvent::Type::Axis, 0, {}, name, value});
  }

 private:
  struct Saved {
    game::eGAMEPLAY_MODE mode = game::GlobalVariables::mGamePlayMode;
    game::eGAME_THEME theme = game::GlobalVariables::mGameTheme;
    std::string scene = game::GlobalVariables::g_sSceneToBeLoaded;
    int goat = game::GlobalVariables::g_iCurrentGoatSelected;
    bool lock = game::GlobalVariables::g_bIsAnimationAvaliable;
    bool moveBack = game::GlobalVariables::g_bIsMoveBack;
    bool retry = game::GoatMenuHandler::isRetryPress;
  } saved_;
};
