#pragma once
// A four-wheeled car on the Rigidbody of its object: wheels are rays with a
// spring under the chassis. The settings are read when the vehicle enters the
// world (with its body); Move() is applied in the next physics step.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class btRaycastVehicle;
class btVehicleRaycaster;

namespace eng {

class PhysicsService;
class Rigidbody;

class WheelVehicle : public Component {
 public:
  struct Wheel {
    glm::vec3 position{0.0f};  // suspension top, in the car's local space
    bool front = false;        // steers
    Ref<GameObject> visual;    // placed at the wheel each step when set
  };
  WheelVehicle();
  WheelVehicle(const WheelVehicle&) = default;
  ~WheelVehicle() override;

  std::vector<Wheel> wheels;  // four by default: front left, front right, rear left, rear right
  float wheelRadius = 0.4f;
  float suspensionRestLength = 0.35f;
  float suspensionStiffness = 30.0f;
  float suspensionDamping = 4.0f;  // relaxation
  float suspensionCompression = 2.5f;
  float frictionSlip = 2.0f;
  float rollInfluence = 0.1f;
  float maxSteerAngle = 30.0f;     // degrees
  float motorTorque = 1500.0f;     // N m at full throttle, over all driven wheels
  float brakeTorque = 100.0f;      // per wheel at full footbrake
  float handbrakeTorque = 200.0f;  // rear wheels at full handbrake
  bool frontWheelDrive = false;    // rear-wheel drive otherwise

  // Each in -1..1: steering (right positive), throttle (reverse negative),
  // footbrake and handbrake (0..1 used).
  void Move(float steering, float throttle, float footbrake, float handbrake);

  float steering() const { return steering_; }
  float throttle() const { return throttle_; }
  // Speed along the car's forward axis, units per second.
  float forwardSpeed() const;
  bool inWorld() const { return rt_.vehicle != nullptr; }
  // Whether wheel i touches the ground after the last step.
  bool WheelGrounded(int i) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsService;
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    PhysicsService* service = nullptr;
    btRaycastVehicle* vehicle = nullptr;      // owned
    btVehicleRaycaster* raycaster = nullptr;  // owned
    Rigidbody* body = nullptr;
    bool registered = false;
  };
  float steering_ = 0, throttle_ = 0, footbrake_ = 0, handbrake_ = 0;
  Runtime rt_;
};

}  // namespace eng
