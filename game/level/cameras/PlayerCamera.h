#pragma once
// A camera that stays where it is and turns smoothly to face its target.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class PlayerCamera : public eng::Component {
 public:
  eng::Ref<eng::GameObject> target;  // set in the scene
  float smooth1 = 6.0f;
  float distance = 15.0f, height = 5.0f, heightDamping = 3.0f, rotationDamping = 3.0f;  // not read

  void LateUpdate() override;
};

}  // namespace game
