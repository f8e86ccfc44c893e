#include "engine/ui/Contrast.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float Linear(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float RelativeLuminance(glm::vec3 c) {
  return 0.2126f * Linear(c.x) + 0.7152f * Linear(c.y) + 0.0722f * Linear(c.z);
}

float ContrastRatio(glm::vec3 a, glm::vec3 b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec4 LabelInk(glm::vec4 face) {
  const glm::vec3 f(face);
  const bool black = ContrastRatio(f, glm::vec3(0.0f)) >= ContrastRatio(f, glm::vec3(1.0f));
  return black ? glm::vec4(0, 0, 0, face.w) : glm::vec4(1, 1, 1, face.w);
}

}  // namespace eng
