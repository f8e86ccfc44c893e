#pragma once
// A camera that glides between anchors: "carAngle" while a vehicle is driven,
// "MoveBackPos" while the goat backs, "MoveFrowardPos" otherwise, always
// looking at "CamLookAt".
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class CameraHandler : public eng::Component {
 public:
  eng::Ref<eng::GameObject> MoveFrowardPos, target, MoveBackPos, carAngle;
  float distance = 10.0f, height = 5.0f, heightDamping = 2.0f, rotationDamping = 3.0f;  // not read

  void LateUpdate() override;

 private:
  bool warnedNoLevel_ = false;
};

}  // namespace game
