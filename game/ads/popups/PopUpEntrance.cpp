#include "game/ads/popups/PopUpEntrance.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenService.h"

namespace game {

void PopUpEntrance(eng::GameObject* panel) {
  if (!panel) return;
  eng::TweenService& tweens = eng::TweenService::Of(panel->engine());
  tweens.Stop(panel);
  panel->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  eng::TweenArgs a = eng::TweenArgs::Make(0.4f, 0.0f, eng::EaseType::Spring);
  a.isLocal = true;
  tweens.MoveFrom(panel, {0.0f, 1000.0f, 0.0f}, a);
}

void SpringIn(eng::GameObject* button, float time, float delay) {
  if (!button) return;
  eng::TweenService& tweens = eng::TweenService::Of(button->engine());
  tweens.Stop(button);
  button->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  tweens.ScaleFrom(button, {0.0f, 0.0f, 0.0f}, eng::TweenArgs::Make(time, delay, eng::EaseType::Spring));
}

}  // namespace game
