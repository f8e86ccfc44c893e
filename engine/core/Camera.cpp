/*
 * Finds the main camera and converts between world space and screen pixels, and builds the view
 * and projection matrices. ScreenPointToRay and WorldToScreenPoint undo each other using the same
 * half-angle tangent and aspect ratio, so a change to the mapping in one has to be made in the
 * other.
 */
#include "engine/core/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"

namespace eng {

Camera* Camera::main(const Engine& engine) {
  for (auto& o : engine.objects())
    if (o->activeInHierarchy() && !o->destroyMarked() && o->CompareTag("MainCamera"))
      if (Camera* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
  return nullptr;
}

glm::mat4 Camera::viewMatrix() const {
  // Left-handed view: looks down +Z of the camera's transform.
  const Transform* t = transform();
  const glm::vec3 eye = t->position();
  return glm::lookAtLH(eye, eye + t->forward(), t->up());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const glm::vec2& p) const {
  const Screen& s = const_cast<Camera*>(this)->screen();
  const float w = static_cast<float>(std::max(1, s.width));
  const float h = static_cast<float>(std::max(1, s.height));
  // Maps pixels to -1..1 across the screen: with a width of 800, x = 600 gives 2 * 600 / 800 - 1 =
  // 0.5, and x = 400 gives 0.
  const float nx = 2.0f * p.x / w - 1.0f;
  const float ny = 2.0f * p.y / h - 1.0f;
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const glm::vec3 local(nx * tanHalf * (w / h), ny * tanHalf, 1.0f);
  const Transform* t = transform();
  return Ray{t->position(), glm::normalize(t->rotation() * local)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const Screen& s = const_cast<Camera*>(this)->screen();
  const float w = static_cast<float>(std::max(1, s.width));
  const float h = static_cast<float>(std::max(1, s.height));
  const Transform* t = transform();
  const glm::vec3 local = glm::inverse(t->rotation()) * (world - t->position());
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // A point level with the camera has no projection, and returning zeros avoids dividing by nearly
  // 0. Points behind the camera still get pixel values, so the sign of z is what tells them apart.
  if (std::fabs(local.z) < 1e-6f) return {0, 0, 0};
  const float nx = local.x / (local.z * tanHalf * (w / h));
  const float ny = local.y / (local.z * tanHalf);
  return {(nx + 1.0f) * 0.5f * w, (ny + 1.0f) * 0.5f * h, local.z};
}

}  // namespace eng
