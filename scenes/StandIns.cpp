/*
 * Installs the shared services first, then adds one object, a camera tagged MainCamera, so the
 * scene has a view but no menu.
 */
#include "scenes/StandIns.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "scenes/Services.h"

namespace scenes {

namespace {

eng::GameObject* MainCamera(eng::Engine& e) {
  eng::GameObject* cam = e.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<eng::Camera>();
  return cam;
}

}  // namespace

void BuildGoatSelectionScene(eng::Engine& engine) {
  InstallServices(engine);
  MainCamera(engine);
}

}  // namespace scenes
