#pragma once
// The sound on/off button: a screen-space texture on an object named "mute".
// Showing `Mute` means sound is off, `Unmute` means it is on. A press of the
// primary pointer (a touch begin counts) on the texture flips the master
// listener volume between 0 and 1 and stores the choice as "ISSound"
// (1 = muted). The toggle goes by the current master volume, not by the
// stored flag, and it does not look at the input lock.
#include <string>

#include "engine/core/Component.h"

namespace game {

class mute : public eng::Component {
 public:
  std::string Mute = "Mute";      // texture shown while muted
  std::string Unmute = "Unmute";  // texture shown while sound is on

  // Applies the stored flag: volume and texture.
  void Awake() override;
  void Update() override;

 private:
  void Apply(bool muted);  // volume, texture and nothing else
};

}  // namespace game
