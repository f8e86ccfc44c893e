#pragma once
// An event on the bus: a type name and a table of arguments. Listeners receive
// a copy of it (register e.g. `void OnHit(CustomEvent e)` with Describe).
#include <any>
#include <string>
#include <unordered_map>

namespace game {

class CustomEvent {
 public:
  explicit CustomEvent(std::string eventType);

  std::string type;
  // Argument values by name; empty when created.
  std::unordered_map<std::string, std::any> arguments;
};

}  // namespace game
