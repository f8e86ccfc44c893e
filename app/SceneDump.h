#pragma once
// The --dump-scene listing: every active object of the running scene, one line
// each, in creation order:
//   <path> at (x, y, z)[ ui (x, y, w, h)]
// The path is the object's name under its ancestors' ("GoatMenu/PlayButton");
// the position is its world position; "ui" gives the screen rectangle in
// pixels of its enabled screen texture or text (the first one it carries).
#include <string>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace app {

std::string ObjectPath(const eng::GameObject& obj);
std::string DumpScene(const eng::Engine& engine);

}  // namespace app
