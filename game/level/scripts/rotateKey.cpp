#include "game/level/scripts/rotateKey.h"

#include "engine/core/Transform.h"

namespace game {

void rotateKey::Update() { transform()->Rotate(glm::vec3(0.0f, kDegreesPerFrame, 0.0f), eng::Space::Self); }

}  // namespace game
