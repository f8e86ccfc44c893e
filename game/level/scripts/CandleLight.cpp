#include "game/level/scripts/CandleLight.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/fx/Light.h"

namespace game {

void CandleLight::Start() {
  if (!GetComponent<eng::Light>()) log().Write("CandleLight: no light on " + name());
}

void CandleLight::Update() {
  delay -= time().deltaTime();
  if (delay > 0.0f) return;
  if (auto* light = GetComponent<eng::Light>()) {
    const float t = static_cast<float>(time().time());
    light->color = glm::vec4(1.0f, 0.85f + 0.15f * std::sin(10.0f * t), 0.35f, light->color.w);
  }
  delay = kInterval;
}

}  // namespace game
