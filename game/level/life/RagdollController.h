#pragma once
// A bystander's movement culling and ragdoll: its walk (the animator, and the
// route's path follower and tween component where present) runs only while
// "CamLookAt" is within 40 units; once knocked over the bones go loose and
// the body falls by physics.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class RagdollController : public eng::Component {
 public:
  static constexpr float kMovementDistance = 40.0f;

  bool _bISCollision = false;  // knocked over: culling stops
  eng::Ref<eng::GameObject> LookAtObj;
  bool b_ISAniamting = true;  // the movement components are running

  void Start() override;
  void Update() override;

  void EnableRagdoll();
  void disableRagdoll();
  void enableMovement();
  void disableMovement();

  static void Describe(eng::TypeInfo<RagdollController>& t);

 private:
  void SetMovement(bool on);
};

}  // namespace game
