#include "game/level/cameras/CameraHandler.h"

#include "engine/core/Engine.h"
#include "game/core/GlobalVariables.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/cameras/SmooothFollowCamera.h"

namespace game {

void CameraHandler::LateUpdate() {
  CameraMath::Lookup(engine(), MoveFrowardPos, "MoveFrowardPos");
  CameraMath::Lookup(engine(), MoveBackPos, "MoveBackPos");
  CameraMath::Lookup(engine(), carAngle, "carAngle");
  eng::Transform& cam = gameObject()->transform();
  if (!target) {
    target = engine().Find("CamLookAt");
    if (!target) return;
    if (MoveFrowardPos) cam.SetPosition(MoveFrowardPos->transform().position());  // first sight: jump
  }

  const GameplayManager* gm = GameplayManager::Instance();
  if (!gm && !warnedNoLevel_) log().Write("CameraHandler: no GameplayManager, following on foot");
  if (!gm) warnedNoLevel_ = true;
  const bool vehicle = gm && gm->mGameContoller != eGAME_CONTROLLER::Character;
  const float dt = time().deltaTime();
  if (vehicle) {
    if (carAngle) cam.SetPosition(CameraMath::Lerp(cam.position(), carAngle->transform().position(), dt));
  } else {
    eng::GameObject* anchor = GlobalVariables::g_bIsMoveBack ? MoveFrowardPos.get() : MoveBackPos.get();
    if (anchor) cam.SetPosition(CameraMath::Lerp(cam.position(), anchor->transform().position(), 5.0f * dt));
  }
  cam.LookAt(target->transform().position());
}

}  // namespace game
