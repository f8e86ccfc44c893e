#include "game/level/scripts/playerSetMovement.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/scripts/AnimationManager.h"

namespace game {

void playerSetMovement::Hop(int step) {
  if (auto* rb = GetComponent<eng::Rigidbody>()) rb->AddForce({0.0f, 20000.0f, 0.0f});
  currentIndex = std::clamp(currentIndex + step, 0, 2);
  if (eng::GameObject* p = myplayer.get()) {
    eng::Transform& t = p->transform();
    const glm::vec3 lane = positionArray[static_cast<size_t>(currentIndex)];
    t.SetLocalPosition(glm::mix(transform()->position(), lane, time().deltaTime() * 0.5f));
  }
  if (AnimationManager* m = AnimationManager::mee.get()) {
    if (step > 0)
      m->TurnRight();
    else
      m->TurnLeft();
  }
  StartCoroutine(comeDown());
}

void playerSetMovement::Update() {
  if (input().GetKeyDown("RightArrow")) Hop(+1);
  if (input().GetKeyDown("LeftArrow")) Hop(-1);
  if (input().GetKeyDown("UpArrow"))
    if (auto* rb = GetComponent<eng::Rigidbody>()) rb->AddForce({0.0f, force + 50.0f, 0.0f});
  if (InAir) {
    eng::Transform& t = *transform();
    const glm::vec3 p = t.position();
    t.SetPosition(glm::mix(p, p - glm::vec3(0, 10, 0), std::min(1.0f, 50.0f * time().deltaTime())));
    InAir = false;
  }
}

void playerSetMovement::LateUpdate() {
  transform()->RotateAround(center, transform()->up(), -time().deltaTime());
}

eng::Routine playerSetMovement::comeDown() {
  co_await eng::WaitForSeconds(0.6);
  if (AnimationManager* m = AnimationManager::mee.get()) m->Run();
}

eng::Routine playerSetMovement::Jump() {
  for (;;) {
    eng::Transform& tr = *transform();
    if (tr.position().y >= maxJumpHeight) inputJump = false;
    const float dt = time().deltaTime();
    if (inputJump) {
      tr.Translate({0.0f, jumpSpeed * dt, 0.0f}, eng::Space::World);
    } else {
      tr.Translate({0.0f, -fallSpeed * dt, 0.0f}, eng::Space::World);
      if (tr.position().y < groundHeight) {
        tr.SetPosition(groundPos);
        StopAllCoroutines();
        co_return;
      }
    }
    co_await eng::WaitForEndOfFrame();
  }
}

void playerSetMovement::MoveRope(const std::string& str) {
  auto* rb = GetComponent<eng::Rigidbody>();
  if (!rb) return;
  if (str == "Left")
    rb->AddForce({-force, 0.0f, 0.0f});
  else if (str == "Right")
    rb->AddForce({force, 0.0f, 0.0f});
}

}  // namespace game
