#include "game/endless/track/CoinCheck.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace game {

void CoinCheck::OnTriggerStay(eng::Collider* other) {
  if (!other || colsWithGround || !other->gameObject()->CompareTag("Fluid")) return;
  eng::Transform* parent = transform()->parent();
  if (!parent) return;
  parent->SetPosition({0.0f, 0.0f, parent->position().z + 10.0f});
}

}  // namespace game
