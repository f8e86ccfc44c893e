#pragma once
// Three-lane hopper prototype: the Right and Left arrows hop between the lane
// points (-7, 0, 0), (0, 0, 0), (7, 0, 0) with the clip-set manager's turns,
// Up pushes it up, and it turns slowly about `center`.
#include <array>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class AnimationManager;

class playerSetMovement : public eng::Component {
 public:
  float force = 1000.0f;
  float speed = 1.0f;
  glm::vec3 axis{0.0f, 1.0f, 0.0f};
  float rotationSpeed = 10.0f;
  std::array<glm::vec3, 3> positionArray{glm::vec3(-7, 0, 0), glm::vec3(0, 0, 0), glm::vec3(7, 0, 0)};
  int currentIndex = 1;
  float maxJumpHeight = 10.0f;
  float jumpSpeed = 7.0f;
  float fallSpeed = 12.0f;
  eng::Ref<AnimationManager> animationManager;
  glm::vec3 center{0.0f};
  bool turnRight = false, turnLeft = false, L = false, R = false;
  eng::Ref<eng::GameObject> myplayer;
  bool InAir = false;
  float groundHeight = 0.0f;
  glm::vec3 groundPos{0.0f};
  bool inputJump = false;

  void Update() override;
  void LateUpdate() override;
  void MoveRope(const std::string& str);

  eng::Routine comeDown();
  eng::Routine Jump();

 private:
  void Hop(int step);
};

}  // namespace game
