#include "game/level/scripts/TestCircleLoop.h"

#include "engine/core/Transform.h"

namespace game {

void TestCircleLoop::Update() { transform()->Rotate(glm::vec3(0.0f, 0.0f, rotSpeed), eng::Space::Self); }

}  // namespace game
