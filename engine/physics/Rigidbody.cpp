#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsService.h"

namespace eng {

using physics::ToBt;
using physics::ToGlm;

// The service is told first, while the body and shapes still exist. The body goes before its
// shapes because Bullet bodies point at a shape without owning it.
Rigidbody::~Rigidbody() {
  if (rt_.service) rt_.service->Forget(*this);
  delete rt_.body;
  delete rt_.compound;
  delete rt_.empty;
}

void Rigidbody::OnEnable() {
  if (!rt_.service) rt_.service = engine().GetService<PhysicsService>();
  Queue();
}

void Rigidbody::OnDisable() { Queue(); }

void Rigidbody::Queue() {
  if (rt_.service) rt_.service->Queue(*this);
}

void Rigidbody::SetMass(float m) {
  // Zero and negative masses become 1e-7, since Bullet takes mass 0 to mean a static body. In this
  // argument order NaN becomes 1e-7 too.
  mass_ = std::max(1e-7f, m);
  if (rt_.service) rt_.service->Refresh(*this);
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  if (rt_.service) rt_.service->Refresh(*this);
}

void Rigidbody::SetKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  Queue();  // changes what the body may touch: rebuilt before the next step
}

void Rigidbody::SetConstraints(unsigned flags) {
  constraints_ = flags;
  if (rt_.service) rt_.service->Refresh(*this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode m) {
  detection_ = m;
  if (rt_.service) rt_.service->Refresh(*this);
}

glm::vec3 Rigidbody::velocity() const {
  return rt_.inWorld ? ToGlm(rt_.body->getLinearVelocity()) : rt_.velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (rt_.inWorld) {
    rt_.body->setLinearVelocity(ToBt(v));
    // Bullet doesn't wake a sleeping body when its velocity is set, so without this it would stay
    // put.
    if (!isKinematic_) rt_.body->activate(true);
  } else {
    rt_.velocity = v;
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  return rt_.inWorld ? ToGlm(rt_.body->getAngularVelocity()) : rt_.angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  if (rt_.inWorld) {
    rt_.body->setAngularVelocity(ToBt(w));
    if (!isKinematic_) rt_.body->activate(true);
  } else {
    rt_.angularVelocity = w;
  }
}

glm::vec3 Rigidbody::position() const {
  return rt_.inWorld ? ToGlm(rt_.body->getWorldTransform().getOrigin()) : transform()->position();
}

glm::quat Rigidbody::rotation() const {
  return rt_.inWorld ? ToGlm(rt_.body->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      rt_.force += f;
      break;
    case ForceMode::Acceleration:
      rt_.acceleration += f;
      break;
    case ForceMode::Impulse:
      rt_.impulse += f;
      break;
    case ForceMode::VelocityChange:
      rt_.velocityChange += f;
      break;
  }
  rt_.pending = true;
}

void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      rt_.torque += t;
      break;
    case ForceMode::Acceleration:
      rt_.angularAcceleration += t;
      break;
    case ForceMode::Impulse:
      rt_.torqueImpulse += t;
      break;
    case ForceMode::VelocityChange:
      rt_.angularVelocityChange += t;
      break;
  }
  rt_.pending = true;
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& origin, float radius, float upwardsModifier,
                                  ForceMode mode) {
  // Range and direction are both measured from the lowered origin. With the body at 0, origin
  // (4,0,0), modifier 3, radius 10 and force 100, d is (-4,3,0), dist 5 and falloff 0.5, giving a
  // push of (-40,30,0).
  glm::vec3 from = origin;
  from.y -= upwardsModifier;
  const glm::vec3 d = position() - from;
  const float dist = glm::length(d);
  if (radius > 0 && dist > radius) return;
  const float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
  // At the centre there is no direction to normalise, so the push goes straight up.
  const glm::vec3 dir = dist > 1e-6f ? d / dist : glm::vec3(0, 1, 0);
  AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(const glm::vec3& p) {
  rt_.movePending = true;
  rt_.movePos = p;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
  rt_.rotatePending = true;
  rt_.moveRot = glm::normalize(q);
}

bool Rigidbody::isSleeping() const { return rt_.inWorld && !rt_.body->isActive(); }

void Rigidbody::Sleep() {
  if (!rt_.inWorld || isKinematic_) return;
  // Cleared so that the body doesn't resume its old motion when woken.
  rt_.body->setLinearVelocity(btVector3(0, 0, 0));
  rt_.body->setAngularVelocity(btVector3(0, 0, 0));
  rt_.body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (rt_.inWorld && !isKinematic_) rt_.body->activate(true);
}

}  // namespace eng
