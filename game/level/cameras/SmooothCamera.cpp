#include "game/level/cameras/SmooothCamera.h"

#include "engine/core/Engine.h"
#include "game/core/GlobalVariables.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/cameras/SmooothFollowCamera.h"

namespace game {

void SmooothCamera::LateUpdate() {
  CameraMath::Lookup(engine(), Target2, "Target2");
  CameraMath::Lookup(engine(), carAngle, "carAngle");
  if (!CameraMath::Lookup(engine(), target, "CamLookAt")) return;

  const GameplayManager* gm = GameplayManager::Instance();
  if (!gm && !warnedNoLevel_) log().Write("SmooothCamera: no GameplayManager, following on foot");
  if (!gm) warnedNoLevel_ = true;
  const bool vehicle = gm && gm->mGameContoller != eGAME_CONTROLLER::Character;
  const eng::Transform& follow = target->transform();
  const float dt = time().deltaTime();

  eng::GameObject* anchor = target.get();
  if (vehicle)
    anchor = carAngle.get();
  else if (!GlobalVariables::g_bIsMoveBack)
    anchor = Target2.get();
  glm::vec3 from = follow.position();
  if (anchor) from = CameraMath::Lerp(from, anchor->transform().position(), 5.0f * dt);

  eng::Transform& cam = gameObject()->transform();
  CameraMath::PlaceBehind(cam, follow, from, distance, height, heightDamping, rotationDamping, dt);
  cam.LookAt(follow.position());
}

}  // namespace game
