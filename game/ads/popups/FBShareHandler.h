#pragma once
// A share button: shares the game's link through the web-view plug-in; the click is attached to the button on
// its own object when it starts.
#include "engine/core/Component.h"

namespace game {

class FBShareHandler : public eng::Component {
 public:
  int RewardCoins = 0;  // scene data

  void Start() override;
  void OnClick();
};

}  // namespace game
