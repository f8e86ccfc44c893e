#pragma once
// The level camera: follows "CamLookAt" from behind and above, and glides to
// "MoveBackPos" while the goat walks backwards. The level controller's camera
// presets write distance and height.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// Shared by the level cameras.
namespace CameraMath {
// Angle `current` moved toward `target` the shorter way by fraction t (clamped to 0..1).
float LerpAngle(float current, float target, float t);
float Lerp(float a, float b, float t);  // t clamped to 0..1
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
// The damped follow placement: the yaw and height of `cam` moved toward the
// follow point's by the damping rates, then the camera set back by `distance`
// from `from` along that yaw, at that height.
void PlaceBehind(eng::Transform& cam, const eng::Transform& follow, const glm::vec3& from, float distance,
                 float height, float heightDamping, float rotationDamping, float dt);
// Looks up `name` while `ref` is unset; true when it is set afterwards.
bool Lookup(eng::Engine& engine, eng::Ref<eng::GameObject>& ref, const char* name);
}  // namespace CameraMath

class SmooothFollowCamera : public eng::Component {
 public:
  eng::Ref<eng::GameObject> target;       // follow point, "CamLookAt"
  eng::Ref<eng::GameObject> MoveBackPos;  // backing anchor, "MoveBackPos"
  float distance = 10.0f;
  float height = 5.0f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;
  bool isSideView = false;
  eng::Ref<eng::GameObject> PlayerPos;  // not read

  void LateUpdate() override;

 private:
  bool warnedNoLevel_ = false;
  bool warnedNoTarget_ = false;
  bool warnedNoMoveBack_ = false;
};

}  // namespace game
