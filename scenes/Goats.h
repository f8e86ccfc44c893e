#pragma once
// The player's goats and the level's car.
//
// A goat ("_Goat1" to "_Goat5") is built inactive (the level controller shows
// the chosen one): tag "GOAT", a dynamic body that does not tip over, a body
// collider, a head trigger, the controller with its clips on the clip player
// of its child "Horse_new animation", the contact handler, two dust effects,
// and the camera anchors "CamLookAt" and "MoveBackPos".
#include <string>

#include <glm/glm.hpp>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace scenes {

// The clip names a goat's player holds.
namespace GoatClips {
inline constexpr const char* kWalk = "horse_walk";
inline constexpr const char* kTrot = "horse_trot";
inline constexpr const char* kWalkBack = "WalkBack";
inline constexpr const char* kButt = "ButtingHead";
inline constexpr const char* kDie = "Horse2Die";
}  // namespace GoatClips

// The name of goat `number` (1 to 5).
std::string GoatName(int number);

eng::GameObject* BuildGoat(eng::Engine& engine, int number, const glm::vec3& position);

// The vehicle of the vehicle mode: a wheeled car with the player's vehicle
// control, its contact handler and the boarding spin; parked, at rest.
eng::GameObject* BuildCar(eng::Engine& engine, const glm::vec3& position);

}  // namespace scenes
