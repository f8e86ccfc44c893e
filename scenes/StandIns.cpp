#include "scenes/StandIns.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "game/core/GlobalVariables.h"
#include "scenes/Services.h"

namespace scenes {

void SceneHandOff::Start() {
  if (buildIndex >= 0) {
    log().Write(name() + ": loading build position " + std::to_string(buildIndex));
    engine().LoadScene(buildIndex);
    return;
  }
  const std::string target = game::GlobalVariables::g_sSceneToBeLoaded;
  log().Write(name() + ": loading '" + target + "'");
  engine().LoadScene(target);
}

namespace {

eng::GameObject* MainCamera(eng::Engine& e) {
  eng::GameObject* cam = e.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<eng::Camera>();
  return cam;
}

}  // namespace

void BuildStartScene(eng::Engine& engine) {
  InstallServices(engine);
  MainCamera(engine);
  engine.CreateObject("StartSceneHandOff")->AddComponent<SceneHandOff>()->buildIndex = 1;
}

void BuildLoadingScene(eng::Engine& engine) {
  InstallServices(engine);
  MainCamera(engine);
  engine.CreateObject("LoadingHandler")->AddComponent<SceneHandOff>();
}

void BuildGoatSelectionScene(eng::Engine& engine) {
  InstallServices(engine);
  MainCamera(engine);
}

}  // namespace scenes
