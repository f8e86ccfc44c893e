#include "game/level/cameras/PlayerCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/quaternion_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"

namespace game {

void PlayerCamera::LateUpdate() {
  if (!target) return;
  eng::Transform& cam = gameObject()->transform();
  const glm::vec3 to = target->transform().position() - cam.position();
  if (glm::length(to) < 1e-6f) return;
  // The rotation that faces the target with world up as up.
  const glm::vec3 dir = glm::normalize(to);
  const glm::vec3 up = std::fabs(dir.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::quat facing = glm::quatLookAtLH(dir, up);
  const float t = std::clamp(smooth1 * time().deltaTime(), 0.0f, 1.0f);
  cam.SetRotation(glm::slerp(cam.rotation(), facing, t));
}

}  // namespace game
