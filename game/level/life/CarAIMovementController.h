#pragma once
// A traffic car on a waypoint route: it holds while the goat on foot is
// within 10 units of "CamLookAt", sleeps beyond 50, and stops for good (and
// scores) once the player's vehicle hits it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

class CarAIMovementController : public eng::Component {
 public:
  static constexpr float kHoldDistance = 10.0f;
  static constexpr float kSleepDistance = 50.0f;

  bool _isCollision = false;                   // hit by the player's vehicle: stopped for good
  float dis = 0.0f;                            // last distance to "CamLookAt"
  bool _isAnimating = true;                    // awake (not culled)
  bool _isPause = true;                        // held for the goat
  eng::Ref<eng::GameObject> _lookAtTransform;  // the "CamLookAt" object

  void Start() override;
  void Update() override;

  void OnCarhit();
  void PauseMovement();
  void resumeMovement();
  void EnableMovement();
  void DisableMovement();
  void deleteHumoid();

  static void Describe(eng::TypeInfo<CarAIMovementController>& t);
};

}  // namespace game
