#pragma once
// The screen-space parts of a goat level: the HUD, the pause page, the
// time-up page, the task briefing and panel, and the other pages, each under
// the names the level controller and its pages look up. Every picture is a
// generated texture registered in the engine's resources.
//
// Page elements stand off-screen (or are transparent) until their page's
// entry brings them in: hit tests see a texture wherever it stands, shown or
// not.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "scenes/Props.h"

namespace eng {
class Engine;
class GameObject;
class ScreenText;
}  // namespace eng

namespace scenes {

// Registers every texture the level's screen elements use (idempotent).
void RegisterLevelTextures(eng::Engine& engine);

struct HudParts {
  eng::GameObject* inGameUI = nullptr;
  eng::GameObject* jumpButton = nullptr;  // its own root: the controller's jumpBtn
  eng::GameObject* joystick = nullptr;
};
HudParts BuildHud(eng::Engine& engine);

// The pause page with its handler; built active (see LevelScenes.cpp).
eng::GameObject* BuildPausePage(eng::Engine& engine);
eng::GameObject* BuildTimeUpPage(eng::Engine& engine);

struct TaskParts {
  eng::GameObject* briefing = nullptr;  // TaskPopUp
  eng::GameObject* panel = nullptr;     // TaskPageInGame
  std::vector<eng::ScreenText*> texts;  // UIGUIText: 0-3 briefing rows, 4-7 panel rows
  std::vector<eng::GameObject*> doneOverlays;  // 8, same order
};
TaskParts BuildTaskPages(eng::Engine& engine, Theme theme);

struct OtherPages {
  eng::GameObject *levelComplete = nullptr, *instructions = nullptr, *instructionsClose = nullptr,
                  *achievementPopUp = nullptr, *achievementClose = nullptr, *loading = nullptr,
                  *achievementUnlock = nullptr, *fadeBG = nullptr, *tutorialText = nullptr;
};
OtherPages BuildOtherPages(eng::Engine& engine);

// The floating score's template (a 3D text, inactive).
eng::GameObject* BuildScoreTemplate(eng::Engine& engine);

// The tutorial's hint pictures, by texture name.
std::vector<std::string> TutorialTextures();

}  // namespace scenes
