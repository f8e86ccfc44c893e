/*
 * Takes the type name by value and moves it into the member.
 */
#include "game/core/CustomEvent.h"

#include <utility>

namespace game {

CustomEvent::CustomEvent(std::string eventType) : type(std::move(eventType)) {}

}  // namespace game
