#pragma once
// A follow camera that is pulled toward an anchor before it is set back:
// "carAngle" while a vehicle is driven, "Target2" while the goat backs, the
// follow point "CamLookAt" otherwise.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class SmooothCamera : public eng::Component {
 public:
  eng::Ref<eng::GameObject> target, Target2, carAngle;
  float distance = 10.0f;
  float height = 5.0f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;

  void LateUpdate() override;

 private:
  bool warnedNoLevel_ = false;
};

}  // namespace game
