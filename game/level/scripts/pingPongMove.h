#pragma once
// Swings between two offsets from where it starts, on a sine of the game
// clock.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class pingPongMove : public eng::Component {
 public:
  float speed = 1.5f;
  float factor = 1.0f;
  glm::vec3 startPos{0.0f}, endPos{0.0f};  // offsets from the start position
  float frictionFactor = 0.999f;           // not read
  bool isTriggerControled = false;         // not read

  void Start() override;
  void Update() override;

 private:
  glm::vec3 qStart_{0.0f}, qEnd_{0.0f};
};

}  // namespace game
