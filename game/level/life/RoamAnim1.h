#pragma once
// A roaming jungle animal: when the goat comes within its radius it turns,
// walks or runs (as its switches say), and it collapses for good when the
// goat bumps into it. The component sits on a holder object; `Animal1` is
// the animal model with its clip player ("WalkNew", "RunNew", "DieNew").
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class RoamAnim1 : public eng::Component {
 public:
  static constexpr float kHuntSpeed = 5.0f;
  static constexpr float kLookRamp = 0.01f;  // per step of the ramp
  static constexpr float kLookRampTop = 2.0f;

  eng::Ref<eng::GameObject> Animal1;
  float Animal1Speed = 0.0f;
  eng::Ref<eng::GameObject> Dinos;  // the goat
  float DistanceBt = 0.0f;
  float SpeedToLook = 0.0f;
  int DistanceToFind = 0;
  bool TowardsDino = false, Is_ToFixAngle = false, Is_Hunt = false;
  bool Is_Died = false;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

  float FindDist() const;
  void LookingToDino();
  void Move();   // along the model's own forward axis
  void Move1();  // along its own backward axis

 private:
  void CrossFade(const char* clip);
};

}  // namespace game
