#pragma once
// Stand-in for the menu scene until it is built: it is empty.
namespace eng {
class Engine;
}

namespace scenes {

void BuildGoatSelectionScene(eng::Engine& engine);

}  // namespace scenes
