#pragma once
// A Facebook like button: opens the publisher's Facebook page; the click is attached to the button on
// its own object when it starts.
#include "engine/core/Component.h"

namespace game {

class FBLikeHandler : public eng::Component {
 public:
  int RewardCoins = 0;  // scene data

  void Start() override;
  void OnClick();
};

}  // namespace game
