#include "game/level/life/HumoidCollision.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/life/RagdollController.h"

namespace game {

void HumoidCollision::Describe(eng::TypeInfo<HumoidCollision>& t) {
  t.Method("createBloodParticle", &HumoidCollision::createBloodParticle);
  t.Method("deleteHumoid", &HumoidCollision::deleteHumoid);
}

bool HumoidCollision::KnockWalking(eng::GameObject& touched) {
  auto* animator = touched.GetComponent<eng::Animator>();
  if (!animator) return false;
  animator->SetEnabled(false);
  if (auto* collider = touched.GetComponent<eng::Collider>()) collider->SetEnabled(false);
  if (auto* humoid = touched.GetComponent<HumoidCollision>())
    humoid->createBloodParticle();
  else
    touched.engine().log().Write("HumoidCollision: " + touched.name() + " has no HumoidCollision");
  return true;
}

void HumoidCollision::createBloodParticle() {
  if (auto* ragdoll = GetComponent<RagdollController>()) ragdoll->EnableRagdoll();

  if (BloodParticle) {
    const glm::vec3 at = transform()->position();
    _bloodParticle =
        engine().Instantiate(*BloodParticle, glm::vec3(at.x, kBloodHeight, at.z), glm::quat(1, 0, 0, 0));
  } else {
    log().Write("HumoidCollision: no BloodParticle for " + name());
  }

  if (GameplayManager* gm = GameplayManager::Instance())
    gm->ScoringForCarAndHumanHit(false);
  else
    log().Write("HumoidCollision: no GameplayManager to score " + name());

  Invoke("deleteHumoid", kDeleteDelay);
}

void HumoidCollision::deleteHumoid() { engine().Destroy(gameObject()); }

}  // namespace game
