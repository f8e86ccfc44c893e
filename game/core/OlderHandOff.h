#pragma once
// The older screens' way out (endless run, horse menus): name the target for
// both loaders, then go through "LoadingScene". The overlay there reads only
// GlobalVariables::g_sSceneToBeLoaded, the older wheel loader only
// Loading::levelName, so writing just one of them would land the player
// wherever the previous hand-off went.
#include <string>

namespace eng {
class Engine;
}

namespace game {

void OlderHandOff(eng::Engine& engine, const std::string& scene);

}  // namespace game
