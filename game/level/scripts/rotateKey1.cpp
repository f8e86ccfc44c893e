#include "game/level/scripts/rotateKey1.h"

#include "engine/core/Transform.h"

namespace game {

void rotateKey1::Update() { transform()->Rotate(glm::vec3(0.0f, kDegreesPerFrame, 0.0f), eng::Space::Self); }

}  // namespace game
