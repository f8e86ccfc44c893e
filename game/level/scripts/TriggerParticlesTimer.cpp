#include "game/level/scripts/TriggerParticlesTimer.h"

#include "engine/core/Engine.h"
#include "game/level/scripts/TriggerParticlesTouch.h"

namespace game {

void TriggerParticlesTimer::Start() { t = delay; }

void TriggerParticlesTimer::Update() {
  t -= time().deltaTime();
  if (t > 0.0f) return;
  TriggerParticlesTouch::Restart(*gameObject());
  t = interval;
}

}  // namespace game
