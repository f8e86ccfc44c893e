#pragma once
// Every value of the game that lives for the whole process (the static
// fields of GlobalVariables, Loading::levelName, the level score, the menu's
// retry flag, ...), listed in one place with its start value. The game itself
// never resets them (a phone keeps them until the process ends); the tests put
// them back between cases with Reset(), so that a case that forgets to restore
// one cannot break the next.
//
// Static instance handles (eng::Ref) need no entry: they read empty once their
// object is gone. A new static value field must be added to the list in
// ProcessState.cpp (a test scans the game's headers for ones that are missing).
#include <string>
#include <vector>

namespace game {

struct ProcessState {
  // The names of the listed values, as "Class::field".
  static std::vector<std::string> Names();
  // The listed values that differ from their start values.
  static std::vector<std::string> Changed();
  // Every listed value back to its start value.
  static void Reset();
};

}  // namespace game
