#pragma once
// Idle variety of an animator-driven character: keeps at most one of walk,
// idle and run set, and picks a random idle when its animation event asks.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Animator;
}

namespace game {

class CharacterAnimator : public eng::Component {
 public:
  bool walk = false, idle = false, run = false;
  eng::Ref<eng::Animator> _self;

  void Start() override;
  void Update() override;
  // Bound to an animation event: "IdleNumber" becomes a random 0 to 10.
  void SetRandomIdleNumber();

  static void Describe(eng::TypeInfo<CharacterAnimator>& t);
};

}  // namespace game
