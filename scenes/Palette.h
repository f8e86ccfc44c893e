#pragma once
// The shared look of the generated textures that stand in for the game's
// artwork: a few colours, and the record a scene registers each texture from.
#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace scenes {

struct TextureSpec {
  const char* name;
  int width, height;
  glm::vec4 color;
  const char* label;
};

inline constexpr glm::vec4 kPanel{0.20f, 0.14f, 0.08f, 1.0f};
inline constexpr glm::vec4 kStrip{0.35f, 0.25f, 0.12f, 1.0f};
inline constexpr glm::vec4 kButton{0.95f, 0.70f, 0.15f, 1.0f};
inline constexpr glm::vec4 kRed{0.85f, 0.20f, 0.15f, 1.0f};
inline constexpr glm::vec4 kGreen{0.30f, 0.70f, 0.25f, 1.0f};
inline constexpr glm::vec4 kBlue{0.20f, 0.45f, 0.85f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.80f, 0.20f, 1.0f};
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};

// Pages are laid out for a 1280 x 800 screen; on another screen their
// pictures and texts take this factor, so that they keep to the screen
// (smaller on a portrait phone, larger on a big display) while their
// positions stay fractions of the screen.
inline float UiScale(const eng::Engine& e) {
  const eng::Screen& s = const_cast<eng::Engine&>(e).screen();
  if (s.width <= 0 || s.height <= 0) return 1.0f;
  return std::min(static_cast<float>(s.width) / 1280.0f, static_cast<float>(s.height) / 800.0f);
}
// The ad banner the game requests at the top middle of menus and levels
// (bannerAd): 320 x 50 at the UI scale. Nothing the player reads stands there.
inline constexpr float kTopBannerWidth = 320.0f;
inline constexpr float kTopBannerHeight = 50.0f;
inline int UiFont(const eng::Engine& e, int size) {
  return std::max(1, static_cast<int>(static_cast<float>(size) * UiScale(e) + 0.5f));
}

}  // namespace scenes
