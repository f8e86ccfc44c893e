#pragma once
// Scenery spinner: turns about its own vertical axis at `speed` degrees per
// second, the same at any frame rate.
#include "engine/core/Component.h"

namespace game {

class Rotate1 : public eng::Component {
 public:
  float speed = 0.0f;

  void Update() override;
};

}  // namespace game
