#pragma once
// The menu scene "GoatSelectionScene".
//
// Build order: the services, the persistent GameManager (only when none
// exists yet), the scene's sound service, the menu controller, then the 3D set
// and the goat, theme and mode pages (scenes/MenuPages), then every other
// page: main menu, settings, gift, level selection (one LoadCurrentLevel
// button per level of the level data, and the "ThemesButton" that opens the
// theme page), the covering loading panel, the goat page's canvas
// (MenuPlayBtn, the lock text, the page's video button and the goat-5 coin
// unlock) and the exit panel. Finally the controller's references are wired.
//
// Pages other than the goat, theme and level pages are built hidden; every
// element stands where its page's entry starts from (off-screen or
// transparent), so the controller's hit tests cannot reach a hidden page.
// Objects carry the names the controller and the pages use
// ("mg_MenuPage_PlayButton", "mg_SettingsCloseButton", "MenuPlayBtn",
// "LevelButton1", ...), which is also what a script's `tap NAME` finds.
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
