#include "game/level/scripts/pingPongMove.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace game {

void pingPongMove::Start() {
  const glm::vec3 at = transform()->position();
  qStart_ = at + startPos;
  qEnd_ = at + endPos;
}

void pingPongMove::Update() {
  const float t = static_cast<float>(time().time());
  const float f = std::clamp((std::sin(t * speed) * factor + 1.0f) / 2.0f, 0.0f, 1.0f);
  transform()->SetPosition(qStart_ + (qEnd_ - qStart_) * f);
}

}  // namespace game
