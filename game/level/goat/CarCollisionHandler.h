#pragma once
// The vehicle's contact handler (vehicle mode): the goat's prop rules with the
// vehicle's own pushes, a city branch for traffic and street props, and the
// debris clock that drops a knocked prop's pieces through the ground.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class CarCollisionHandler : public eng::Component {
 public:
  float mf_Force = 1000.0f;
  eng::ForceMode _forceMode = eng::ForceMode::Impulse;  // not read

  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnCollisionStay(const eng::Collision& collision) override;
  void OnTriggerEnter(eng::Collider*) override {}

  void setMassAndAddColliderForObject(eng::GameObject* piece, float mass);
  void ApplyForceForColliderObj(float forceSpeed, eng::GameObject* touched);
  void CityThemeCollisionHandler(const eng::Collision& collision);

 private:
  glm::vec3 BodyVelocity() const;
};

}  // namespace game
