#include "game/level/life/RagdollController.h"

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/path/PathFollower.h"
#include "engine/path/TweenComponent.h"
#include "engine/ragdoll/Ragdoll.h"

namespace game {

void RagdollController::Describe(eng::TypeInfo<RagdollController>& t) {
  t.Method("EnableRagdoll", &RagdollController::EnableRagdoll);
  t.Method("disableRagdoll", &RagdollController::disableRagdoll);
  t.Method("enableMovement", &RagdollController::enableMovement);
  t.Method("disableMovement", &RagdollController::disableMovement);
}

void RagdollController::Start() {
  disableRagdoll();
  LookAtObj = engine().Find("CamLookAt");
  if (!LookAtObj) log().Write("RagdollController: no CamLookAt for " + name() + ", its walk is never culled");
}

void RagdollController::Update() {
  if (_bISCollision || !LookAtObj) return;
  const float d = glm::distance(LookAtObj->transform().position(), transform()->position());
  if (d < kMovementDistance && !b_ISAniamting) {
    enableMovement();
    b_ISAniamting = true;
  } else if (d > kMovementDistance && b_ISAniamting) {
    b_ISAniamting = false;
    disableMovement();
  }
}

void RagdollController::SetMovement(bool on) {
  if (auto* animator = GetComponent<eng::Animator>()) animator->SetEnabled(on);
  if (auto* follower = GetComponent<eng::PathFollower>()) follower->SetEnabled(on);
  if (auto* tween = GetComponent<eng::TweenComponent>()) tween->SetEnabled(on);
}

void RagdollController::enableMovement() { SetMovement(true); }

void RagdollController::disableMovement() { SetMovement(false); }

void RagdollController::disableRagdoll() { eng::SetRagdollKinematic(*gameObject(), true); }

void RagdollController::EnableRagdoll() {
  _bISCollision = true;
  disableMovement();
  eng::SetRagdollKinematic(*gameObject(), false);
}

}  // namespace game
