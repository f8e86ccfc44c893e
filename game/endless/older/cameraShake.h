#pragma once
// A camera shake with its own on-screen button "Shake": about 150 frames of
// jitter around the pose the camera had when it started.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace game {

class cameraShake : public eng::Component {
 public:
  glm::vec3 originPosition{0.0f};
  glm::quat originRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float shake_intensity = 0.0f;
  float shake_decay = 0.0f;

  void Update() override;
  void OnGUI() override;
  void Shake();
};

}  // namespace game
