#pragma once
// The menu controller's calls into the menu camera and the goat, theme and
// mode pages, kept in one place. Each call skips quietly when the scene has
// no such camera or page.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/menu/eCURRENTPAGE.h"

namespace eng {
class Engine;
}

namespace game::menu_links {

// The page component of type T on a page object (null when missing).
template <class T>
T* Page(const eng::Ref<eng::GameObject>& page) {
  eng::GameObject* p = page.get();
  return p ? p->GetComponent<T>() : nullptr;
}

// Camera flight to a page's anchor (MenuPageCameraScript::rotateCameraBasedOnButtonClick).
void CameraFlight(eng::Engine& engine, eCURRENTPAGE page);
// Depth move between two goats; its end releases the input lock.
void CameraGoatMove(eng::Engine& engine, int prevGoat, int nextGoat);
// Releases the input lock (MenuPageCameraScript::RequestToCameraMovement).
void CameraRelease(eng::Engine& engine);

// The pages' exits (each page's ExitAnimation).
void GoatPageExit(eng::Engine& engine, const eng::Ref<eng::GameObject>& page);
void ThemePageExit(eng::Engine& engine, const eng::Ref<eng::GameObject>& page);
void ModePageExit(eng::Engine& engine, const eng::Ref<eng::GameObject>& page);
// Hides the goat page's buy panel (GoatSelectionHandler::mg_StoreBuyButton).
void HideStoreBuyButton(eng::Engine& engine, const eng::Ref<eng::GameObject>& page);

}  // namespace game::menu_links
