#pragma once
// Sets up screen-space presentation on an engine: the resources, the
// immediate-mode GUI, the UI toolkit's click routing and the frame's draw
// list, and points `engine.findScreenElement` (the headless script's `tap`)
// at the centre of the named element's visible part as it is drawn at that
// moment. Safe to call more than once.
namespace eng {

class Engine;

void InstallScreenSpace(Engine& engine);

}  // namespace eng
