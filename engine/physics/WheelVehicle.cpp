/*
 * Holds a car's wheel layout and driver inputs for PhysicsService, which is queued on enable and
 * disable alike, and answers questions about speed and wheel contact.
 */
#include "engine/physics/WheelVehicle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

WheelVehicle::WheelVehicle() {
  wheels = {{{-0.8f, 0.0f, 1.3f}, true, {}},
            {{0.8f, 0.0f, 1.3f}, true, {}},
            {{-0.8f, 0.0f, -1.3f}, false, {}},
            {{0.8f, 0.0f, -1.3f}, false, {}}};
}

WheelVehicle::~WheelVehicle() {
  if (rt_.service) rt_.service->Forget(*this);
  // The vehicle goes first because it keeps a pointer to the raycaster.
  delete rt_.vehicle;
  delete rt_.raycaster;
}

void WheelVehicle::OnEnable() {
  if (!rt_.service) rt_.service = engine().GetService<PhysicsService>();
  if (rt_.service) rt_.service->Queue(*this);
}

void WheelVehicle::OnDisable() {
  if (rt_.service) rt_.service->Queue(*this);
}

void WheelVehicle::Move(float steering, float throttle, float footbrake, float handbrake) {
  steering_ = std::clamp(steering, -1.0f, 1.0f);
  throttle_ = std::clamp(throttle, -1.0f, 1.0f);
  footbrake_ = std::clamp(footbrake, 0.0f, 1.0f);
  handbrake_ = std::clamp(handbrake, 0.0f, 1.0f);
}

float WheelVehicle::forwardSpeed() const {
  const Rigidbody* rb = GetComponent<Rigidbody>();
  if (!rb) return 0.0f;
  // Sideways motion drops out and reversing is negative: an unrotated car moving at (3,0,-4) gives
  // -4.
  return glm::dot(rb->velocity(), rb->rotation() * glm::vec3(0, 0, 1));
}

bool WheelVehicle::WheelGrounded(int i) const {
  // Out of the world there is no vehicle to ask, so every wheel counts as off the ground.
  if (!rt_.vehicle || i < 0 || i >= rt_.vehicle->getNumWheels()) return false;
  return rt_.vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
}

}  // namespace eng
