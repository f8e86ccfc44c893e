#pragma once
// On a coin set: once the set lies 150 behind the runner its collected coins
// come back (with even odds each frame), before its group jumps ahead.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class coinsVisibleCheck : public eng::Component {
 public:
  eng::Ref<eng::GameObject> coinSet;  // its own object
  float PlayerXpos = 0.0f;

  void Start() override { coinSet = gameObject(); }
  void Update() override;
};

}  // namespace game
