#include "scenes/Scenes.h"

#include "engine/core/Engine.h"

namespace scenes {

void RegisterAll(eng::Engine& engine) {
  // Build position 0: the start scene (a stand-in until the launch sequence lands).
  engine.scenes().Register("StartScene", [](eng::Engine& e) { e.CreateObject("Main Camera"); });
}

}  // namespace scenes
