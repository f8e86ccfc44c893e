#pragma once
// Stand-ins for the scenes around the levels until they are built: the start
// scene hands over to build position 1, the loading scene loads the scene
// that was asked for, and the menu scene is empty.
#include "engine/core/Component.h"

namespace eng {
class Engine;
}

namespace scenes {

// Loads a scene in its first frame: the one at `buildIndex` when it is 0 or
// more, else the scene named by GlobalVariables::g_sSceneToBeLoaded.
class SceneHandOff : public eng::Component {
 public:
  int buildIndex = -1;
  void Start() override;
};

void BuildStartScene(eng::Engine& engine);
void BuildLoadingScene(eng::Engine& engine);
void BuildGoatSelectionScene(eng::Engine& engine);

}  // namespace scenes
