#pragma once
// Candle flicker: every 0.05 s the light on its object takes a new warm
// colour from a sine of the game clock.
#include "engine/core/Component.h"

namespace game {

class CandleLight : public eng::Component {
 public:
  static constexpr float kInterval = 0.05f;
  float delay = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace game
