#pragma once
// The player's control of a vehicle of the vehicle mode: steering and throttle
// from the joystick axes, only while the level plays and this kind of vehicle
// (car or bike) is the one boarded.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/WheelVehicle.h"

namespace game {

class CarUserControl : public eng::Component {
 public:
  // The vehicle that woke last.
  static CarUserControl* Instance();

  eng::Ref<eng::WheelVehicle> car;          // found on the same object when it wakes
  eng::Ref<eng::GameObject> GoatSitPos;     // where the riding goat sits
  eng::Ref<eng::GameObject> GoatRemovePos;  // a second seat (unused)
  bool isCar = true;                        // false: a bike
  std::vector<eng::Ref<eng::GameObject>> _wheelColliders;

  void Awake() override;
  void FixedUpdate() override;

  // The body kinematic = isEnable; the wheel collider objects shown = !isEnable.
  void SetRigidBodyForCar(bool isEnable);

  static void Describe(eng::TypeInfo<CarUserControl>& t) {
    t.Method("SetRigidBodyForCar", &CarUserControl::SetRigidBodyForCar);
  }

 private:
  bool warned_ = false;
  static inline eng::Ref<CarUserControl> instance_;
};

}  // namespace game
