#include "game/endless/track/jumpingObject.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void jumpingObject::Start() {
  startPos = transform()->position();
  Leap();
}

void jumpingObject::Leap() {
  if (auto* rb = GetComponent<eng::Rigidbody>()) rb->AddForce({ToLeft ? -1000.0f : 1000.0f, 2400.0f, 0.0f});
  StartCoroutine(Again());
}

eng::Routine jumpingObject::Again() {
  co_await eng::WaitForSeconds(static_cast<double>(delay));
  if (auto* rb = GetComponent<eng::Rigidbody>()) rb->SetVelocity(glm::vec3(0.0f));
  transform()->SetPosition(startPos);
  Leap();
}

}  // namespace game
