#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "scenes/HorseMenus.h"
#include "scenes/EndlessRun.h"
#include "scenes/LevelScenes.h"
#include "scenes/LoadingScenes.h"
#include "scenes/MenuScene.h"

namespace scenes {

void RegisterAll(eng::Engine& engine) {
  eng::SceneRegistry& s = engine.scenes();
  // Build position 0: the start scene (the ad manager's launch) opens build
  // position 1, the loading scene.
  s.Register("StartScene", loading::BuildStartScene);
  s.Register("LoadingScene", loading::BuildLoadingScene);
  s.Register("GoatSelectionScene", BuildGoatSelectionScene);
  s.Register("Village_Theme", LevelBuilder({Theme::Village}));
  s.Register("Jungle_Theme", LevelBuilder({Theme::Jungle}));
  // Free roam: the same levels; the level controller reads the play mode.
  s.Register("Game", LevelBuilder({Theme::Village}));
  s.Register("GameJungle", LevelBuilder({Theme::Jungle}));
  horse_menus::Register(engine);  // the older horse menus: "Menu", "HorseSelection", ...
  // The endless run; no menu path leads there.
  s.Register("EndlessRun", BuildEndlessRun);
  s.Register("EndlessRunOld", BuildEndlessRunOld);
}

}  // namespace scenes
