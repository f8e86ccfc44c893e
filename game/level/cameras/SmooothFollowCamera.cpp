#include "game/level/cameras/SmooothFollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "game/core/GlobalVariables.h"
#include "game/level/flow/GameplayManager.h"

namespace game {

namespace CameraMath {

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float LerpAngle(float current, float target, float t) {
  float delta = std::fmod(target - current, 360.0f);
  if (delta < 0.0f) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return current + delta * std::clamp(t, 0.0f, 1.0f);
}

void PlaceBehind(eng::Transform& cam, const eng::Transform& follow, const glm::vec3& from, float distance,
                 float height, float heightDamping, float rotationDamping, float dt) {
  const float yaw = LerpAngle(cam.eulerAngles().y, follow.eulerAngles().y, rotationDamping * dt);
  const float y = Lerp(cam.position().y, follow.position().y + height, heightDamping * dt);
  const glm::vec3 back = eng::Transform::FromEuler({0.0f, yaw, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
  glm::vec3 pos = from - back * distance;
  pos.y = y;
  cam.SetPosition(pos);
}

bool Lookup(eng::Engine& engine, eng::Ref<eng::GameObject>& ref, const char* name) {
  if (!ref) ref = engine.Find(name);
  return static_cast<bool>(ref);
}

}  // namespace CameraMath

void SmooothFollowCamera::LateUpdate() {
  GameplayManager* gm = GameplayManager::Instance();
  if (!gm && !warnedNoLevel_) {
    log().Write("SmooothFollowCamera: no GameplayManager, following on foot");
    warnedNoLevel_ = true;
  }
  // 1. Frozen while the camera changes.
  if (gm && gm->mGameState == eGAME_STATE::CameraChangeState) return;
  // 2. Anchors, looked up until found; each one missing is logged once.
  if (!CameraMath::Lookup(engine(), MoveBackPos, "MoveBackPos") && !warnedNoMoveBack_) {
    log().Write("SmooothFollowCamera: no MoveBackPos, following also while backing");
    warnedNoMoveBack_ = true;
  }
  if (!CameraMath::Lookup(engine(), target, "CamLookAt")) {
    if (!warnedNoTarget_) log().Write("SmooothFollowCamera: no CamLookAt, the camera stays still");
    warnedNoTarget_ = true;
    return;
  }
  // 3.
  isSideView = !GlobalVariables::g_bIsMoveBack;

  eng::Transform& cam = gameObject()->transform();
  const eng::Transform& follow = target->transform();
  const float dt = time().deltaTime();
  const bool onFoot = !gm || gm->mGameContoller == eGAME_CONTROLLER::Character;
  if (GlobalVariables::g_bIsMoveBack || !onFoot || !MoveBackPos) {
    // 4. Follow: yaw and height damped, distance held (also while backing
    // when there is no backing anchor to glide to).
    CameraMath::PlaceBehind(cam, follow, follow.position(), distance, height, heightDamping, rotationDamping,
                            dt);
  } else {
    // 5. Backing: glide toward the backing anchor.
    cam.SetPosition(CameraMath::Lerp(cam.position(), MoveBackPos->transform().position(), 5.0f * dt));
  }
  // 6.
  cam.LookAt(follow.position());
}

}  // namespace game
