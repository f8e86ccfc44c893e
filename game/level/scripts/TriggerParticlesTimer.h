#pragma once
// Restarts the particle effect on its object (and plays its sound) first
// after `delay` seconds, then every `interval` seconds.
#include "engine/core/Component.h"

namespace game {

class TriggerParticlesTimer : public eng::Component {
 public:
  float delay = 0.0f;
  float interval = 0.0f;
  float t = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace game
