#include "game/level/scripts/spinner.h"

#include "engine/core/Engine.h"

namespace game {

void spinner::Update() {
  transform()->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), eng::Space::Self);
  if (!myHero) return;
  if (input().GetKeyDown("LeftArrow")) myHero->transform().SetLocalPosition({16.0f, 0.0f, 0.0f});
  if (input().GetKeyDown("RightArrow")) myHero->transform().SetLocalPosition({25.0f, 0.0f, 0.0f});
}

}  // namespace game
