#include <iostream>

#include "engine/core/Engine.h"
#include "scenes/Scenes.h"

int main() {
  eng::Engine engine;
  scenes::RegisterAll(engine);
  engine.LoadSceneNow(*engine.scenes().NameAt(0));
  for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
  std::cout << "ran " << engine.time().frameCount() << " frames\n";
  return 0;
}
