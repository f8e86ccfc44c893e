#pragma once
// The level controller of a goat level with the pages around its results: the
// achievement list, the unlock badge, the level-complete page and the time-up
// page, each under the names and references the controller and its pages use.
//
// Build order matters here:
// - the achievement list comes before the controller and active, so that its
//   handler wakes with the level (it resets the progress of unfinished
//   achievements and must be live for the level's achievement check) before
//   the controller hides the list;
// - the level-complete page is built inactive: it wakes when the controller
//   shows it;
// - the time-up page comes after the controller and active: the controller
//   finds its buttons by name, then hides it before it wakes;
// - the unlock badge stays active (its animation needs it) and outside the
//   object the controller hides as AchievementUnlockHandler.
// Page elements stand off-screen or transparent until their entry brings them
// in, and no two buttons of a page overlap.
#include <string>
#include <vector>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace game {
class GameplayManager;
class AchievementsHandler;
class AchievementAnimationScript;
class LevelCompleteHandler;
class TimeUpHandler;
}  // namespace game

namespace scenes {

struct LevelControllerParts {
  game::GameplayManager* controller = nullptr;
  game::AchievementsHandler* achievements = nullptr;
  game::AchievementAnimationScript* badge = nullptr;
  game::LevelCompleteHandler* levelComplete = nullptr;
  game::TimeUpHandler* timeUp = nullptr;
};

// Builds the list, the controller object "GameplayManager", then its result
// pages, and sets the controller's references AchievementPopUp, A_closeBtn,
// AchievementUnlockHandler, LevelComplete and TimeOut. The badge rides in front
// of the main camera when one is already built.
LevelControllerParts BuildLevelController(eng::Engine& engine);

// The badge pictures of achievements 1 to 10, by texture name.
std::vector<std::string> AchievementBadgeTextures();

}  // namespace scenes
