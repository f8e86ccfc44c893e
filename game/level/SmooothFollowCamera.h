#pragma once
// The level camera: follows "CamLookAt" from behind and above, and glides to
// "MoveBackPos" while the goat walks backwards. The level controller's camera
// presets write distance and height.
#include "engine/core/Component.h"

namespace game {

class SmooothFollowCamera : public eng::Component {
 public:
  float distance = 10.0f;
  float height = 5.0f;
};

}  // namespace game
