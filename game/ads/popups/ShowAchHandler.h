#pragma once
// An achievements button (the ad manager shows none); the click is attached to the button on
// its own object when it starts.
#include "engine/core/Component.h"

namespace game {

class ShowAchHandler : public eng::Component {
 public:
  void Start() override;
  void OnClick();
};

}  // namespace game
