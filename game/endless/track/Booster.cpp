#include "game/endless/track/Booster.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace game {

void Booster::OnTriggerStay(eng::Collider* other) {
  if (!other) return;
  eng::GameObject* o = other->gameObject();
  float push = 0.0f;
  if (o->CompareTag("Obstacle")) push += 20.0f;
  if (!o->CompareTag("Ground")) push += 20.0f;
  if (push > 0.0f) transform()->Translate({0.0f, 0.0f, push}, eng::Space::World);
}

eng::Routine Booster::stopRayCast() {
  co_await eng::WaitForSeconds(1.0);
  rayCast_ = false;
}

}  // namespace game
