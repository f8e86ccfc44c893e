#pragma once
// Named event types. Nothing in the game uses it yet.
#include <string>

#include "game/core/CustomEvent.h"

namespace game {

class CustomEvents : public CustomEvent {
 public:
  static inline const std::string event01 = "testevent";

  // Builds the base with an empty type, then sets the type.
  explicit CustomEvents(std::string eventType);

  void Start() {}  // nothing to prepare
};

}  // namespace game
