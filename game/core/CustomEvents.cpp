/*
 * Moves the given name over the base's empty type in the constructor body.
 */
#include "game/core/CustomEvents.h"

#include <utility>

namespace game {

CustomEvents::CustomEvents(std::string eventType) : CustomEvent("") { type = std::move(eventType); }

}  // namespace game
