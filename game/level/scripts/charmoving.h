#pragma once
// A movement prototype that only takes its animator at start.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Animator;
}

namespace game {

class charmoving : public eng::Component {
 public:
  float radius = 0.1f;
  eng::Ref<eng::GameObject> dest, Child1;
  glm::vec3 targetpoint{0.0f};
  float speed = 0.0f;
  eng::Ref<eng::Animator> MyAnim;

  void Start() override;
};

}  // namespace game
