#pragma once
// Scenery spinner: turns about its own vertical axis by 3 degrees every
// frame (so faster at a higher frame rate).
#include "engine/core/Component.h"

namespace game {

class rotateKey : public eng::Component {
 public:
  static constexpr float kDegreesPerFrame = 3.0f;

  void Update() override;
};

}  // namespace game
