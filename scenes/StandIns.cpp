#include "scenes/StandIns.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/ui/ScreenTexture.h"
#include "game/level/GameplayManager.h"
#include "scenes/Services.h"

namespace scenes {

void BriefingStandIn::Update() {
  game::GameplayManager* gm = game::GameplayManager::Instance();
  if (!gm || gm->mGameState != game::eGAME_STATE::TaskState) return;
  bool confirm = input().GetKeyDown("Escape");
  if (!confirm && okButton && input().GetMouseButtonDown(0))
    if (const auto* tex = okButton->GetComponent<eng::ScreenTexture>())
      confirm = tex->HitTest(input().mousePosition());
  if (!confirm) return;
  log().Write("Briefing confirmed");
  gm->InGameUIEnable();
  gameObject()->SetActive(false);
}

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
