#pragma once
// Turns about its own vertical axis by 1 degree every frame; the arrow keys
// move `myHero` between two spots.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class spinner : public eng::Component {
 public:
  eng::Ref<eng::GameObject> myHero;

  void Update() override;
};

}  // namespace game
