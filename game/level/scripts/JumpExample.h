#pragma once
// Jump prototype: Space, while grounded, lifts the object at `jumpSpeed` up
// to `maxJumpHeight` above where it stood, then it falls at `fallSpeed` back
// to that spot.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class JumpExample : public eng::Component {
 public:
  float maxJumpHeight = 3.0f;  // made absolute at start
  float jumpSpeed = 7.0f;
  float fallSpeed = 12.0f;
  bool grounded = true;
  float groundHeight = 0.0f;
  glm::vec3 groundPos{0.0f};
  bool inputJump = false;

  void Start() override;
  void Update() override;

 private:
  eng::Routine Jump();
};

}  // namespace game
