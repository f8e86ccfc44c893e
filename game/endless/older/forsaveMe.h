#pragma once
// A counting text: from its tenth frame on it counts down from 99 to 0, one
// step every second frame.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class ScreenText;
}

namespace game {

class forsaveMe : public eng::Component {
 public:
  eng::Ref<eng::ScreenText> decrease;
  int stopTimer = 10;
  static inline int hidude = 100;

  void Start() override;
  void Update() override;
};

}  // namespace game
