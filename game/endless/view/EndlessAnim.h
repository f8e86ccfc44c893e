#pragma once
// On the runner's model: the jump animation's events give the jump its lift
// (ADDFORCE) and end it (JumpFalse).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace eng {
class Animator;
}

namespace game {

class EndlessAnim : public eng::Component {
 public:
  static constexpr float kLift = 90000.0f;

  eng::Ref<eng::GameObject> Parent;  // carries the runner's rigid body
  eng::Ref<eng::Animator> animator;

  void Awake() override;
  void Update() override;
  void JumpFalse();
  void ADDFORCE();

  static void Describe(eng::TypeInfo<EndlessAnim>& t);
};

}  // namespace game
