#pragma once
// What a knocked bystander does: it goes limp, bleeds, scores as a bystander
// hit and is removed 2 s later (the blood stays).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class HumoidCollision : public eng::Component {
 public:
  static constexpr float kBloodHeight = 1.6f;
  static constexpr float kDeleteDelay = 2.0f;

  eng::Ref<eng::GameObject> BloodParticle;   // blood-effect template
  eng::Ref<eng::GameObject> _bloodParticle;  // the copy made on the hit

  void createBloodParticle();
  void deleteHumoid();

  // The contact handlers' "Character" branch: a walking bystander (one with
  // an animator state machine) gets its animator and collider switched off
  // and is knocked over. False (and nothing done) for one without.
  static bool KnockWalking(eng::GameObject& touched);

  static void Describe(eng::TypeInfo<HumoidCollision>& t);
};

}  // namespace game
