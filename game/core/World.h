#pragma once
// The engine that runs the game. Static `Instance` properties of the game's
// singletons search it when their cached instance is gone. Set once by the
// executable (and by each test fixture).
namespace eng {
class Engine;
}

namespace game {

eng::Engine* World();
void SetWorld(eng::Engine* engine);

}  // namespace game
