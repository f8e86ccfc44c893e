#pragma once
// The task and tutorial pages of a goat level: the task briefing
// ("TaskPopUp" with its OK button), the task panel ("TaskPageInGame" with its
// toggle button), the guide arrow, the countdown text, the tutorial's
// darkening layer and hint with its six pictures, and the instructions page.
//
// Build them after the level controller and before nothing that must wake
// first: the controller hides the pages when it wakes, its frame step has to
// run before the briefing's (so that the back key that confirms the briefing
// does not also pause the level), and the countdown has to start after the
// controller's start has set the running level.
#include <string>
#include <vector>

namespace eng {
class Engine;
class GameObject;
class ScreenText;
}  // namespace eng

namespace game {
class GameplayManager;
class TaskHandler;
}  // namespace game

namespace scenes {

struct LevelTaskPages {
  eng::GameObject* briefing = nullptr;  // TaskPopUp
  eng::GameObject* okButton = nullptr;
  eng::GameObject* panel = nullptr;  // TaskPageInGame
  eng::GameObject* panelToggle = nullptr;
  eng::GameObject* arrow = nullptr;      // the guide arrow
  eng::GameObject* countdown = nullptr;  // the timer text
  eng::GameObject* fadeBG = nullptr;
  eng::GameObject* tutorialText = nullptr;
  eng::GameObject* instructions = nullptr;
  eng::GameObject* instructionsClose = nullptr;  // I_Close
  std::vector<std::string> tutorialTextures;     // six hint pictures
  std::vector<eng::ScreenText*> texts;           // 0-3 briefing rows, 4-7 panel rows
  std::vector<eng::GameObject*> doneOverlays;    // 8, same order
};

// Picture names.
inline constexpr const char* kPanelToggleDown = "TaskPanelToggleDown";  // panel hidden
inline constexpr const char* kPanelToggleUp = "TaskPanelToggleUp";      // panel shown

// Builds the pages into the scene being loaded (jungle or village icons) and
// sets the references on the level controller and the task data. The
// countdown text goes on the HUD's "TimeImg" when the scene has one (it then
// shows and hides with the timer image), the guide arrow in front of the main
// camera when there is one.
LevelTaskPages BuildLevelTaskPages(eng::Engine& engine, bool jungle, game::GameplayManager& level,
                                   game::TaskHandler& tasks);

}  // namespace scenes
