#include "game/core/OlderHandOff.h"

#include "engine/core/Engine.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Loading.h"

namespace game {

void OlderHandOff(eng::Engine& engine, const std::string& scene) {
  Loading::levelName = scene;
  GlobalVariables::g_sSceneToBeLoaded = scene;
  engine.LoadScene("LoadingScene");
}

}  // namespace game
