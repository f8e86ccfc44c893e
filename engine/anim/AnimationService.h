#pragma once
// Frame step 7: advances every clip player (Animation) and state machine
// (Animator) that is enabled on an active object by the scaled delta time, in
// the order they woke, and lets them send their events by name. At time scale 0
// nothing advances and no event fires.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Service.h"
#include "engine/core/TypeInfo.h"

namespace eng {

class Component;
class GameObject;

// What the animation service drives.
class Animated {
 public:
  virtual ~Animated() = default;
  virtual void Advance(float dt) = 0;
};

// Sends an animation event by name to the components of `obj` that have the
// operation (a log line when none has it). `source` names the clip or state.
void SendAnimationEvent(GameObject& obj, const std::string& functionName, const Arg& arg,
                        const std::string& source);

class AnimationService : public Service {
 public:
  // The engine's animation service, added on first use.
  static AnimationService& Of(Engine& engine);

  // Called by the players when they wake; idempotent.
  void Register(Component& c, Animated& a);
  // Advances everything once by `dt` seconds (what the frame does with its delta time).
  void Advance(float dt);

  void OnPhase(Phase phase, Engine& engine) override;
  std::size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    Ref<Component> component;
    Animated* animated;
  };
  std::vector<Entry> entries_;
};

}  // namespace eng
