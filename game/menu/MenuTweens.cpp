/*
 * Starts or stops tweens on one menu element: each call resolves the element first, takes the
 * tween service from that element's own engine, and hands it the Step converted to tween
 * arguments.
 */
#include "game/menu/MenuTweens.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenService.h"

namespace game::menu_tweens {

namespace {

eng::TweenService* Tweens(eng::GameObject& obj) { return obj.engine().GetService<eng::TweenService>(); }

eng::TweenArgs Args(const Step& s) {
  eng::TweenArgs a;
  a.time = s.time;
  a.delay = s.delay;
  a.ease = eng::Ease::FromName(s.ease);
  // Without a completion name the receiver is dropped too, so setting only the receiver has no
  // effect.
  if (!s.onComplete.empty()) {
    a.onComplete = s.onComplete;
    a.onCompleteTarget = s.receiver;
  }
  return a;
}

}  // namespace

bool MoveTo(const eng::Ref<eng::GameObject>& element, glm::vec3 position, const Step& s) {
  eng::GameObject* obj = element.get();
  eng::TweenService* tweens = obj ? Tweens(*obj) : nullptr;
  // An id of 0 from the service counts as not started.
  return tweens && tweens->MoveTo(obj, position, Args(s)) != 0;
}

bool FadeTo(const eng::Ref<eng::GameObject>& element, float alpha, const Step& s) {
  eng::GameObject* obj = element.get();
  eng::TweenService* tweens = obj ? Tweens(*obj) : nullptr;
  return tweens && tweens->FadeTo(obj, alpha, Args(s)) != 0;
}

void StopAll(const eng::Ref<eng::GameObject>& element) {
  eng::GameObject* obj = element.get();
  if (eng::TweenService* tweens = obj ? Tweens(*obj) : nullptr) tweens->Stop(obj);
}

}  // namespace game::menu_tweens
