#pragma once
// The vehicle's spin when the goat boards it: three full turns about the
// vertical axis in one second.
#include "engine/core/Component.h"

namespace game {

class ObjectRotationScript : public eng::Component {
 public:
  void RotateCarForAnimation();

  static void Describe(eng::TypeInfo<ObjectRotationScript>& t) {
    t.Method("RotateCarForAnimation", &ObjectRotationScript::RotateCarForAnimation);
  }
};

}  // namespace game
