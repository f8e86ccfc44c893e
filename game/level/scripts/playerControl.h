#pragma once
// Rope-swing prototype: tilt or the arrow keys (or two on-screen repeat
// buttons) push the swinging body sideways; the Down arrow drops it off its
// rope (its hinge joint is removed).
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Rigidbody;
}

namespace game {

class playerControl : public eng::Component {
 public:
  bool isTiltMode = true;
  float force = 60.0f;
  float speed = 5.0f;  // not read
  float turning = 0.0f;
  float clampBorderOffset = 1.0f;

  void FixedUpdate() override;
  void OnGUI() override;
  void OnTriggerEnter(eng::Collider*) override {}

  void MoveRope(const std::string& str);
  // Keeps the body inside the camera's view sideways (nothing calls it).
  void ClampObjectIntoView(eng::Rigidbody* body);

  static void Describe(eng::TypeInfo<playerControl>& t);
};

}  // namespace game
