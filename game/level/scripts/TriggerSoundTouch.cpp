#include "game/level/scripts/TriggerSoundTouch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/level/scripts/TriggerParticlesTouch.h"

namespace game {

void TriggerSoundTouch::Update() {
  if (!TriggerParticlesTouch::PressedThisFrame(*gameObject())) return;
  if (auto* sound = GetComponent<eng::AudioSource>()) sound->Play();
}

}  // namespace game
