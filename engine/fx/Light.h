#pragma once
// A light for the renderer. Switching it off is switching the component off.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  glm::vec4 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;      // point and spot lights
  float spotAngle = 30.0f;  // degrees, spot lights
  std::string cookie;       // name of the projected (cube) texture; empty for none

  // Lit: the component is enabled on an active object.
  bool lit() const { return isActiveAndEnabled(); }
};

}  // namespace eng
