#include "game/horse_menus/store_tween.h"

#include <sstream>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenTexture.h"
#include "game/horse_menus/HorseTweens.h"

namespace game {

namespace {
std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

void store_tween::Start() {
  touch = engine().Find("Touch_tex");
  if (eng::ScreenTexture* t = horse_tweens::Texture(touch)) {
    const int W = screen().width, H = screen().height;
    t->pixelInset = eng::Rect(static_cast<float>(-W / 2), static_cast<float>(H) / -2.5f,
                              static_cast<float>(W), static_cast<float>(H) / 1.4f);
  } else {
    log().Write("store_tween: no touch area 'Touch_tex' in the scene");
  }
  if (!eng::Camera::main(engine())) log().Write("store_tween: no main camera for the 3D Home");
  if (eng::GameObject* target = TargetObject.get())
    log().Write(Num(target->transform().position().y));
  else
    log().Write("store_tween: nothing to scroll");
}

void store_tween::Update() {
  const glm::vec2 pointer = input().mousePosition();
  eng::GameObject* target = TargetObject.get();
  if (input().GetMouseButtonDown(0)) {
    if (eng::Camera* cam = eng::Camera::main(engine())) ray = cam->ScreenPointToRay(pointer);
    if (horse_tweens::PickFromCamera(engine(), pointer, hit) && hit.name == "Home")
      engine().LoadScene("menu");
    if (horse_tweens::Contains(touch, pointer)) currentPos = pointer;
  }
  if (!target) return;
  eng::Transform& t = target->transform();
  if (input().GetMouseButtonUp(0)) {
    log().Write(" :: " + Num(t.position().y));
    glm::vec3 p = t.position();
    if (p.y < kRestLow) p.y = kRestLow;
    if (p.y > kRestHigh) p.y = kRestHigh;
    t.SetPosition(p);
  }
  if (input().GetMouseButton(0) && horse_tweens::Contains(touch, pointer)) {
    YY = pointer.y - currentPos.y;
    glm::vec3 p = t.position();
    if (YY > 0.0f && p.y < kDragHigh) {
      p.y += kStep;
    } else if (YY < 0.0f && p.y > kDragLow) {
      log().Write(Num(p.y) + "  ::  " + Num(YY));
      p.y -= kStep;
    }
    t.SetPosition(p);
  }
}

}  // namespace game
