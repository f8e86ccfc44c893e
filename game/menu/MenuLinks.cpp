#include "game/menu/MenuLinks.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"

namespace game::menu_links {

namespace {

// Runs `method` on the first component of `obj` that has it; false when none.
bool CallOn(eng::GameObject* obj, const std::string& method, const eng::Arg& arg = {}) {
  if (!obj) return false;
  for (const auto& c : obj->components())
    if (!c->destroyMarked() && c->type().Has(method)) return obj->engine().Call(*c, method, arg);
  return false;
}

eng::GameObject* CameraObject(eng::Engine& engine) {
  eng::Camera* cam = eng::Camera::main(engine);
  return cam ? cam->gameObject() : nullptr;
}

}  // namespace

void CameraFlight(eng::Engine& engine, eCURRENTPAGE page) {
  CallOn(CameraObject(engine), "rotateCameraBasedOnButtonClick", static_cast<int>(page));
}

void CameraGoatMove(eng::Engine& engine, int prevGoat, int nextGoat) {
  (void)prevGoat;
  CallOn(CameraObject(engine), "moveCameraOnGoatChange", nextGoat);
}

void CameraRelease(eng::Engine& engine) { CallOn(CameraObject(engine), "RequestToCameraMovement"); }

void GoatPageExit(eng::Engine&, const eng::Ref<eng::GameObject>& page) { CallOn(page.get(), "ExitAnimation"); }
void ThemePageExit(eng::Engine&, const eng::Ref<eng::GameObject>& page) { CallOn(page.get(), "ExitAnimation"); }
void ModePageExit(eng::Engine&, const eng::Ref<eng::GameObject>& page) { CallOn(page.get(), "ExitAnimation"); }

void HideStoreBuyButton(eng::Engine& engine, const eng::Ref<eng::GameObject>&) {
  if (eng::GameObject* b = engine.Find("mg_StoreBuyButton")) b->SetActive(false);
}

}  // namespace game::menu_links
