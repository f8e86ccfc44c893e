#include "game/menu/MenuLinks.h"

#include "engine/core/Engine.h"
#include "game/menu/GoatSelectionHandler.h"
#include "game/menu/MenuPageCameraScript.h"
#include "game/menu/ModeSelectionHandler.h"
#include "game/menu/ThemeSelectionHandler.h"

namespace game::menu_links {

// The camera script is looked up each time: the scene may have none.
void CameraFlight(eng::Engine&, eCURRENTPAGE page) {
  if (MenuPageCameraScript* cam = MenuPageCameraScript::mInstance())
    cam->rotateCameraBasedOnButtonClick(glm::vec3(0.0f), page);
}

void CameraGoatMove(eng::Engine&, int prevGoat, int nextGoat) {
  if (MenuPageCameraScript* cam = MenuPageCameraScript::mInstance())
    cam->moveCameraOnGoatChange(prevGoat, nextGoat);
}

void CameraRelease(eng::Engine&) {
  if (MenuPageCameraScript* cam = MenuPageCameraScript::mInstance()) cam->RequestToCameraMovement();
}

// The exits run on the page's component whether or not its object is
// shown: the theme page's exit at every menu start meets a hidden page.
void GoatPageExit(eng::Engine&, const eng::Ref<eng::GameObject>& page) {
  if (auto* p = Page<GoatSelectionHandler>(page)) p->ExitAnimation();
}

void ThemePageExit(eng::Engine&, const eng::Ref<eng::GameObject>& page) {
  if (auto* p = Page<ThemeSelectionHandler>(page)) p->ExitAnimation();
}

void ModePageExit(eng::Engine&, const eng::Ref<eng::GameObject>& page) {
  if (auto* p = Page<ModeSelectionHandler>(page)) p->ExitAnimation();
}

void HideStoreBuyButton(eng::Engine&, const eng::Ref<eng::GameObject>& page) {
  if (auto* p = Page<GoatSelectionHandler>(page))
    if (eng::GameObject* panel = p->mg_StoreBuyButton.get()) panel->SetActive(false);
}

}  // namespace game::menu_links
