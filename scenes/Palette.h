#pragma once
// The shared look of the generated textures that stand in for the game's
// artwork: a few colours, and the record a scene registers each texture from.
#include <glm/glm.hpp>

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

}  // namespace scenes
