#include "game/endless/older/objectsSlide.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace game {

void objectsSlide::Update() {
  const eng::Input& in = input();
  if (in.GetMouseButtonDown(0)) pos1 = in.mousePosition();
  if (in.GetMouseButton(0) || in.GetMouseButtonUp(0)) {
    pos2 = in.mousePosition();
    diff = pos1.x - pos2.x;
  }
  eng::GameObject* t = targetObj.get();
  if (!t) return;
  eng::Transform& tr = t->transform();
  glm::vec3 p = tr.position();
  if (p.x > -4.2f && p.x < 0.6f) {
    const glm::vec3 goal = p + glm::vec3(diff / -200.0f, 0.0f, 0.0f);
    tr.SetPosition(glm::mix(p, goal, std::min(1.0f, 2.0f * time().deltaTime())));
  } else if (p.x <= -4.2f) {
    p.x = -4.199f;
    tr.SetPosition(p);
  } else {
    p.x = 0.599f;
    tr.SetPosition(p);
  }
}

}  // namespace game
