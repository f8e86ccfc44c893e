#pragma once
// The player's goat: walks, trots, backs, turns, jumps and butts under the
// virtual joystick. This header lists what the rest of the level uses; the
// controller's own fields and steps are added beside them.
#include "engine/core/Component.h"

namespace game {

class CharacterController1 : public eng::Component {
 public:
  static CharacterController1* Instance();
  // Set while a chasing animal presses the goat.
  static inline bool mb_EnemyHit = false;

  void Jump(bool isCar);
  void Attack1();
  void EnableCarDrivingAnimation();
};

}  // namespace game
