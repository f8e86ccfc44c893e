#pragma once
// Restarts the particle effect on its object (and plays its sound) when the
// object is pressed with the pointer.
#include "engine/core/Component.h"

namespace game {

class TriggerParticlesTouch : public eng::Component {
 public:
  void Update() override;

  // The primary pointer went down this frame over one of `obj`'s colliders
  // (picked by a ray from the main camera).
  static bool PressedThisFrame(eng::GameObject& obj);
  // Stop then play the object's particle effect; play its sound when it has one.
  static void Restart(eng::GameObject& obj);
};

}  // namespace game
