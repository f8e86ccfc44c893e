#pragma once
// What an object looks like in 3D: a primitive mesh with a colour or a
// generated texture. The desktop renderer draws these; headless runs ignore them.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fadeable.h"

namespace eng {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane };

class MeshRenderer : public Component, public Fadeable {
 public:
  PrimitiveType mesh = PrimitiveType::Box;
  glm::vec4 color{1.0f};
  std::string texture;  // name of a generated texture, empty for plain colour
  bool castShadows = true;

  float alpha() const override { return color.w; }
  void SetAlpha(float a) override { color.w = a; }
};

}  // namespace eng
