#include "game/horse_menus/HorseTweens.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsService.h"
#include "engine/ui/ScreenTexture.h"

namespace game::horse_tweens {

namespace {

eng::TweenArgs Args(const Step& s) {
  eng::TweenArgs a;
  a.time = s.time;
  a.delay = s.delay;
  a.ease = s.ease ? eng::Ease::FromName(s.ease) : eng::Ease::kDefault;
  a.axes = s.axes;
  a.includeChildren = s.includeChildren;
  if (!s.onComplete.empty()) {
    a.onComplete = s.onComplete;
    a.onCompleteTarget = s.receiver;
  }
  return a;
}

eng::TweenService* Tweens(eng::GameObject* obj) {
  return obj ? obj->engine().GetService<eng::TweenService>() : nullptr;
}

}  // namespace

bool MoveTo(const eng::Ref<eng::GameObject>& obj, glm::vec3 position, const Step& s) {
  eng::GameObject* o = obj.get();
  eng::TweenService* t = Tweens(o);
  return t && t->MoveTo(o, position, Args(s)) != 0;
}

bool ScaleTo(const eng::Ref<eng::GameObject>& obj, glm::vec3 scale, const Step& s) {
  eng::GameObject* o = obj.get();
  eng::TweenService* t = Tweens(o);
  return t && t->ScaleTo(o, scale, Args(s)) != 0;
}

bool FadeTo(const eng::Ref<eng::GameObject>& obj, float alpha, const Step& s) {
  eng::GameObject* o = obj.get();
  eng::TweenService* t = Tweens(o);
  return t && t->FadeTo(o, alpha, Args(s)) != 0;
}

eng::ScreenTexture* Texture(const eng::Ref<eng::GameObject>& obj) {
  eng::GameObject* o = obj.get();
  return o ? o->GetComponent<eng::ScreenTexture>() : nullptr;
}

bool Contains(const eng::Ref<eng::GameObject>& obj, glm::vec2 screenPoint) {
  eng::ScreenTexture* t = Texture(obj);
  return t && t->HitTest(screenPoint);
}

bool PickFromCamera(eng::Engine& engine, glm::vec2 screenPoint, eng::RaycastHit& hit) {
  hit = eng::RaycastHit{};
  if (!eng::Camera::main(engine)) return false;
  return eng::RaycastFromScreen(engine, screenPoint, hit);
}

}  // namespace game::horse_tweens
