#include "game/level/scripts/pingPong2.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace game {

float pingPong2::PingPong(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  const float r = std::fmod(std::abs(t), 2.0f * length);
  return length - std::abs(r - length);
}

void pingPong2::Start() {
  if (eng::Transform* child = transform()->Find("SmashBoxAttacher"))
    attacher = child->gameObject();
  else
    log().Write("pingPong2: no SmashBoxAttacher under " + name());
}

void pingPong2::Update() {
  const float p = PingPong(2.0f * static_cast<float>(time().time()), static_cast<float>(hight));
  glm::vec3 pos = transform()->position();
  pos.y = yCenter + p - static_cast<float>(hight / 2);  // whole-number half, as the field is
  transform()->SetPosition(pos);
}

}  // namespace game
