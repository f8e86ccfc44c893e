#pragma once
// Turns about its own z axis by `rotSpeed` degrees every frame.
#include "engine/core/Component.h"

namespace game {

class TestCircleLoop : public eng::Component {
 public:
  float rotSpeed = 0.03f;

  void Update() override;
};

}  // namespace game
