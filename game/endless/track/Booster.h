#pragma once
// A pickup that gets out of the way: while it overlaps anything but ground it
// moves 20 along +z per physics step, 40 when it is an obstacle.
#include "engine/core/Component.h"

namespace game {

class Booster : public eng::Component {
 public:
  void OnTriggerStay(eng::Collider* other) override;
  void OnTriggerEnter(eng::Collider* other) override { OnTriggerStay(other); }
  eng::Routine stopRayCast();

 private:
  bool rayCast_ = true;
};

}  // namespace game
