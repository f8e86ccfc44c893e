#pragma once
// Every scene of the game, registered in build order.
namespace eng {
class Engine;
}

namespace scenes {

void RegisterAll(eng::Engine& engine);

}  // namespace scenes
