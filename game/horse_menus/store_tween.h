#pragma once
// The store screen's scroll: while a finger is held inside the touch area,
// the content (`TargetObject`) climbs or sinks 0.25 a frame by the side of
// the press point the finger is on; a release brings it back within -5.7 to
// 5.5. A press on the 3D "Home" goes straight back to "menu".
#include <glm/glm.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsService.h"

namespace game {

class store_tween : public eng::Component {
 public:
  static constexpr float kStep = 0.25f;
  static constexpr float kDragLow = -6.5f, kDragHigh = 6.5f;
  static constexpr float kRestLow = -5.7f, kRestHigh = 5.5f;

  eng::Ref<eng::GameObject> touch;         // "Touch_tex"
  eng::Ref<eng::GameObject> TargetObject;  // only its y changes
  glm::vec2 currentPos{0.0f};
  float YY = 0.0f;
  eng::Ray ray;
  eng::RaycastHit hit;

  void Start() override;
  void Update() override;
};

}  // namespace game
