#pragma once
// Plays the sound on its object when the object is pressed with the pointer.
#include "engine/core/Component.h"

namespace game {

class TriggerSoundTouch : public eng::Component {
 public:
  void Update() override;
};

}  // namespace game
