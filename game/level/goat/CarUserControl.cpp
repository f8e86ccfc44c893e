#include "game/level/goat/CarUserControl.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/flow/GameplayManager.h"

namespace game {

CarUserControl* CarUserControl::Instance() { return instance_.get(); }

void CarUserControl::Awake() {
  instance_ = this;
  car = GetComponent<eng::WheelVehicle>();
  if (!car) log().Write("CarUserControl: no WheelVehicle on " + name());
}

void CarUserControl::FixedUpdate() {
  if (!car) return;
  GameplayManager* gm = GameplayManager::Instance();
  if (!gm) {
    if (!warned_) log().Write("CarUserControl: no GameplayManager in the level");
    warned_ = true;
    car->Move(0.0f, 0.0f, 0.0f, 0.0f);
    return;
  }
  if (gm->mGameState != eGAME_STATE::PlayState) {
    car->Move(0.0f, 0.0f, 0.0f, 0.0f);
    return;
  }
  const bool boarded =
      isCar ? gm->mGameContoller == eGAME_CONTROLLER::Car : gm->mGameContoller == eGAME_CONTROLLER::Bike;
  if (!boarded) return;

  const float steering = eng::VirtualJoystick::GetAxis(engine(), "Horizontal");
  const float throttle = eng::VirtualJoystick::GetAxis(engine(), "Vertical");
  car->Move(steering, throttle, 0.0f, 0.0f);
  if (std::fabs(steering) <= 0.1f) {
    eng::Transform& t = gameObject()->transform();
    const glm::vec3 e = t.eulerAngles();
    t.SetEulerAngles({e.x, e.y, 0.0f});
  }
}

void CarUserControl::SetRigidBodyForCar(bool isEnable) {
  if (auto* body = GetComponent<eng::Rigidbody>())
    body->SetKinematic(isEnable);
  else
    log().Write("CarUserControl: no Rigidbody on " + name());
  for (auto& w : _wheelColliders)
    if (w) w->SetActive(!isEnable);
}

}  // namespace game
