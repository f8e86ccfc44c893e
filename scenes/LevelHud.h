#pragma once
// The screen-space parts of a goat level: the HUD, the pause page, the
// time-up page and the other pages (the task and tutorial pages are in
// LevelTaskPages.h), each under the names the level controller and its pages
// look up. Every picture is a generated texture registered in the engine's
// resources.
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

struct OtherPages {
  eng::GameObject* loading = nullptr;
};
OtherPages BuildOtherPages(eng::Engine& engine);

// The floating score's template (a 3D text, inactive).
eng::GameObject* BuildScoreTemplate(eng::Engine& engine);

}  // namespace scenes
