#pragma once
// One registration on the event bus.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

struct EventListener {
  std::string name;                    // decimal instance id of `listener`; entries match by it
  eng::Ref<eng::GameObject> listener;  // reads empty once the object is destroyed
  std::string function;                // method name sent on dispatch
};

}  // namespace game
