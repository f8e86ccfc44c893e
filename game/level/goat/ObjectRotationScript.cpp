#include "game/level/goat/ObjectRotationScript.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenService.h"

namespace game {

void ObjectRotationScript::RotateCarForAnimation() {
  auto* tweens = service<eng::TweenService>();
  if (!tweens) {
    log().Write("ObjectRotationScript: no tween service, " + name() + " does not spin");
    return;
  }
  eng::TweenArgs a;
  a.time = 1.0f;
  a.ease = eng::EaseType::Linear;
  tweens->RotateBy(gameObject(), glm::vec3(0.0f, -3.0f, 0.0f), a);
}

}  // namespace game
