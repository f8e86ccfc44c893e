#pragma once
// Where the random-input tests tap: half the time the centre of something a
// player could press (a screen texture on the screen or a UI-toolkit button),
// otherwise anywhere on the screen or up to `margin` pixels beyond its edges.
#include <glm/glm.hpp>

#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Widgets.h"

namespace goat_test {

inline glm::vec2 RandomTapTarget(eng::Engine& engine, std::mt19937& rng, float margin = 0.0f) {
  auto uniform = [&rng](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  const float w = static_cast<float>(engine.screen().width), h = static_cast<float>(engine.screen().height);
  if (uniform(0.0f, 1.0f) < 0.5f) {
    std::vector<glm::vec2> spots;
    for (const eng::ScreenTexture* t : engine.FindObjectsOfType<eng::ScreenTexture>()) {
      const glm::vec2 c = t->GetScreenRect().center();
      if (c.x >= 0 && c.x < w && c.y >= 0 && c.y < h) spots.push_back(c);
    }
    for (const eng::Button* b : engine.FindObjectsOfType<eng::Button>())
      if (const auto* wdg = b->gameObject()->GetComponent<eng::Widget>())
        spots.push_back(wdg->GetScreenRect().center());
    if (!spots.empty()) return spots[std::uniform_int_distribution<size_t>(0, spots.size() - 1)(rng)];
  }
  return {uniform(-margin, w + margin), uniform(-margin, h + margin)};
}

}  // namespace goat_test
