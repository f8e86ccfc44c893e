#pragma once
// A camera: where the scene is seen from. The main camera is the first enabled
// camera on an active object tagged "MainCamera".
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// How the frame behind the scene is filled: the background colour alone, or
// a sky (a gradient from the background colour overhead to a pale horizon)
// with distance fog that fades far meshes into that horizon.
enum class CameraClearFlags { SolidColor, Skybox };

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // larger draws later
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float fogStart = 45.0f, fogEnd = 160.0f;  // world units from the eye, with the sky

  static Camera* main(const Engine& engine);

  // Screen pixels (origin bottom-left) to a world ray, for the current screen size.
  Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
  // World point to screen pixels (z: distance in front of the camera).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
};

}  // namespace eng
