#include "game/level/scripts/Rotate.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace game {

void Rotate::Update() {
  transform()->Rotate(glm::vec3(0.0f, speed * time().deltaTime(), 0.0f), eng::Space::Self);
}

}  // namespace game
