#pragma once
// An obstacle that never runs out: once it lies more than 100 behind the
// runner it jumps 400 to 899 ahead of it into one of the lanes x 10, 0, -10.
// While it overlaps another obstacle ("Obstacle" 30, "Wood" 40 per physics
// step) the later-made of the two moves on along +z, so two obstacles that
// land on one spot come apart instead of travelling on together.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Obstacle : public eng::Component {
 public:
  eng::Ref<eng::GameObject> player;  // the runner, taken 1 s after start
  int coinPos[3] = {10, 0, -10};
  int RandomX = 0;
  float RandomZ = 0.0f;
  float PlayerXpos = 0.0f;

  void Start() override;
  void Update() override;
  void OnTriggerStay(eng::Collider* other) override;
  void OnTriggerEnter(eng::Collider* other) override { OnTriggerStay(other); }

 private:
  eng::Routine TakeRunner();
};

}  // namespace game
