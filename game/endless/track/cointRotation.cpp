#include "game/endless/track/cointRotation.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/endless/run/PlyerMStright.h"
#include "game/endless/view/SmoothFollowCs.h"

namespace game {

void cointRotation::Start() {
  rotVal = random().Range(1.2f, 1.6f);
  oldPos = transform()->localPosition();
  StartCoroutine(Wait("player"));
}

eng::Routine cointRotation::Wait(std::string mode) {
  co_await eng::WaitForSeconds(2.0);
  if (mode == "player") {
    if (SmoothFollowCs* cam = SmoothFollowCs::mee.get()) player = cam->target;
  } else if (mode == "resetPos") {
    log().Write("restor coin Pos");
    transform()->SetPosition(oldPos);
  } else if (mode == "magnetDelay") {
    log().Write("magnetDisable");
  }
}

void cointRotation::Update() {
  eng::Transform& me = *transform();
  // The same turn as Rotate(x axis, rotVal), without working it out anew each frame.
  if (rotVal != turnFor_) {
    turn_ = glm::angleAxis(glm::radians(rotVal), glm::vec3(1.0f, 0.0f, 0.0f));
    turnFor_ = rotVal;
  }
  me.SetLocalRotation(me.localRotation() * turn_);
  eng::GameObject* p = player.get();
  if (!PlyerMStright::magnetEnabled || !p) return;
  const glm::vec3 at = p->transform().position();
  if (SmoothFollowCs* cam = SmoothFollowCs::mee.get())
    if (eng::GameObject* icon = cam->magnetIcon.get()) icon->transform().SetPosition(at + glm::vec3(0, 6, 0));
  if (glm::distance(me.position(), at) >= range) return;
  const glm::vec3 goal(at.x, -2.0f, at.z);
  const glm::vec3 to = goal - me.position();
  const float step = 200.0f * time().deltaTime(), len = glm::length(to);
  me.SetPosition(len <= step ? goal : me.position() + to / len * step);
}

void cointRotation::OnTriggerEnter(eng::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  log().Write("mmmmmmmmmmmmmmmmmmmm");
  transform()->SetLocalPosition(oldPos);
}

}  // namespace game
