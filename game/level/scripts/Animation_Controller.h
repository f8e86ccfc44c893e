#pragma once
// Clip tester: the keys A, B, C and D cross-fade to four goat clips.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Animation;
}

namespace game {

class Animation_Controller : public eng::Component {
 public:
  eng::Ref<eng::Animation> animation1;

  void Start() override;
  void Update() override;
};

}  // namespace game
