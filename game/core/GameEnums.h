#pragma once
// Persisted key names of the endless run and the horse menus. One copy per
// process (`static inline`); nothing writes them, so they are const.
#include <string>

namespace game {

struct GameEnums {
  static inline const std::string Distance = "Distanceata";
  static inline const std::string Coins = "CoinsEarned";
  static inline const std::string Char2Unlocked = "char2data";
  static inline const std::string Char3Unlocked = "char3data";
  static inline const std::string IsAppStart = "something";
  static inline const std::string Keys = "Keys";
  static inline const std::string TotalUnlockedChars = "totalCharsUnlocked";
  static inline const std::string keysNumber = "totalKeys";
  static inline const std::string bestDistanceNSR = "bestDist";
  static inline const std::string totalCoinsNSR = "totalcoins";
};

}  // namespace game
