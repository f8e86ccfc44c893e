/*
 * Builds achievement keys with no separator and no range check on the number.
 */
#include "game/core/GlobalVariables.h"

namespace game {

std::string GlobalVariables::AchievementKey(const std::string& prefix, int number) {
  return prefix + std::to_string(number);
}

}  // namespace game
