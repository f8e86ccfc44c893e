#pragma once
// The enumerations shared by the level and menu code. All are int-valued; cast
// with static_cast<int> where a number is stored or shown.

namespace game {

// Mode of the level that is played or about to be played.
enum class eGAMEPLAY_MODE : int { FREE_ROAM = 0, TIMETRAIL = 1 };

// Theme chosen in the menu.
enum class eGAME_THEME : int { JUNGLE = 0, VILLAGE = 1, CITY = 2 };

// What the player drives in a level.
enum class eGAME_CONTROLLER : int { Character = 0, Car = 1, Bike = 2 };

// State of a goat level (GameplayManager::mGameState).
enum class eGAME_STATE : int {
  InitialState = 0,
  PauseState = 1,
  GameOverState = 2,
  PlayState = 3,
  InstructionState = 4,
  GameWinState = 5,
  ShowAchievement = 6,
  CameraChangeState = 7,
  AchievementAnimation = 8,
  TaskState = 9,
};

}  // namespace game
