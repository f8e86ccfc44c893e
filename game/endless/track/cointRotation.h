#pragma once
// A coin: spins about its own x axis, flies to the runner while the magnet
// is on, and goes back to its place in the set when the runner touches it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class cointRotation : public eng::Component {
 public:
  float rotVal = 1.4f;  // degrees per frame, drawn at start from 1.2 to 1.6
  glm::vec3 oldPos{0.0f};
  eng::Ref<eng::GameObject> player;  // the camera's follow target, taken 2 s after start
  float range = 30.0f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;

  eng::Routine Wait(std::string mode);

 private:
  glm::quat turn_{1.0f, 0.0f, 0.0f, 0.0f};  // one frame's turn, made from rotVal when it changes
  float turnFor_ = 0.0f;
};

}  // namespace game
