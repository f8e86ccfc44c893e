#pragma once
// On a child of a coin set: while it lies in water ("Fluid") and has touched
// nothing yet, it moves its set 10 along +z (and to x 0, y 0) per physics step.
#include "engine/core/Component.h"

namespace game {

class CoinCheck : public eng::Component {
 public:
  bool colsWithGround = false;

  void OnCollisionEnter(const eng::Collision&) override { colsWithGround = true; }
  void OnTriggerStay(eng::Collider* other) override;
  void OnTriggerEnter(eng::Collider* other) override { OnTriggerStay(other); }
};

}  // namespace game
