#pragma once
// Drags an object sideways with the pointer, between x -4.2 and 0.6; it
// keeps sliding at the last drag's rate until it reaches a bound.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class objectsSlide : public eng::Component {
 public:
  eng::Ref<eng::GameObject> targetObj;
  glm::vec2 pos1{0.0f}, pos2{0.0f};
  float diff = 0.0f;

  void Update() override;
};

}  // namespace game
