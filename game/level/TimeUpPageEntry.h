#pragma once
// What the time-up page and its distance-run twin share: the entry animation
// (the same timing, three score rows that differ) and the back key as Retry.
#include <array>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Engine;
class Input;
}  // namespace eng

namespace game {

struct TimeUpEntry {
  eng::Ref<eng::GameObject> bg, title, titleStrip, scoreStrip;
  std::array<eng::Ref<eng::GameObject>, 3> rows;
  std::array<glm::vec3, 3> rowTargets;
  eng::Ref<eng::GameObject> watchVideo, share, home, retry, moreGames;
};

// Starts the entry tweens and returns the last delay (2.05 s), after which
// the page releases the input lock.
float RunTimeUpEntry(eng::Engine& engine, const TimeUpEntry& page);

// The back key, when it went down this frame while a level controller has the
// level lost: Retry through the controller's dispatch.
void BackKeyRetries(const eng::Input& input);

}  // namespace game
