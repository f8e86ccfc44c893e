#pragma once
// The menu scene "GoatSelectionScene".
//
// Build order: the services, the persistent GameManager (only when none
// exists yet), the scene's sound service, the menu controller, then the 3D
// scenery and the goat, theme and mode pages of scenes/MenuPages (when that
// builder is linked in), then every other page: main menu, settings, gift,
// level selection (one LoadCurrentLevel button per level of the level data),
// the covering loading panel, the goat page's canvas (MenuPlayBtn, the lock
// text) and the exit panel. Any page or anchor the scenery builder did not
// make is made here under the same name, so the scene always has every
// object the controller names. Finally the controller's references are
// wired, by name.
//
// Objects carry the names the controller and the pages use ("mg_MenuPage_PlayButton",
// "mg_PrevButton", "MenuPlayBtn", "LevelButton1", "ThemesButton", ...), which
// is also what a script's `tap NAME` finds.
#include <string>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace scenes {

void BuildGoatSelectionScene(eng::Engine& engine);

// The first object of that name in `root`'s subtree (root included),
// inactive ones too; null when there is none.
eng::GameObject* FindInTree(eng::GameObject* root, const std::string& name);

}  // namespace scenes
