/*
 * Builds Bullet constraints from joint settings when the physics service asks for them. Enabling
 * or disabling a joint only queues it; the service later calls Make() with bodies that are in the
 * world and keeps the result in rt_. Make() sets the anchor in body A's frame, and the other side
 * follows from the current poses, so the joint starts without strain.
 */
#include "engine/physics/Joints.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

using physics::ToBt;

Joint::~Joint() {
  if (rt_.service) rt_.service->Forget(*this);
  delete rt_.constraint;
}

void Joint::OnEnable() {
  if (!rt_.service) rt_.service = engine().GetService<PhysicsService>();
  if (rt_.service) rt_.service->Queue(*this);
}

void Joint::OnDisable() {
  if (rt_.service) rt_.service->Queue(*this);
}

namespace {

// The anchor in body A's frame (object scale applies, the body has none).
btVector3 Pivot(const Joint& j) { return ToBt(j.transform()->lossyScale() * j.anchor); }

btVector3 Unit(const glm::vec3& v, const glm::vec3& fallback) {
  const float len = glm::length(v);
  return ToBt(len > 1e-6f ? v / len : fallback);
}

}  // namespace

btTypedConstraint* HingeJoint::Make(btRigidBody& a, btRigidBody* b, btRigidBody& fixed) const {
  const btVector3 pivotA = Pivot(*this);
  const btVector3 axisA = Unit(axis, {1, 0, 0});
  btHingeConstraint* h = nullptr;
  if (b) {
    const btTransform& ta = a.getWorldTransform();
    const btTransform& tb = b->getWorldTransform();
    const btVector3 pivotB = tb.inverse() * (ta * pivotA);
    // A rotation basis is orthonormal, so its transpose is its inverse; a direction needs no
    // origin.
    const btVector3 axisB = tb.getBasis().transpose() * (ta.getBasis() * axisA);
    h = new btHingeConstraint(a, *b, pivotA, pivotB, axisA, axisB);
  } else {
    (void)fixed;
    h = new btHingeConstraint(a, pivotA, axisA);
  }
  if (useLimits) h->setLimit(glm::radians(minAngle), glm::radians(maxAngle));
  return h;
}

btTypedConstraint* FixedJoint::Make(btRigidBody& a, btRigidBody* b, btRigidBody& fixed) const {
  btTransform frameA = btTransform::getIdentity();
  frameA.setOrigin(Pivot(*this));
  btRigidBody& other = b ? *b : fixed;
  // Unrotated, with A at x = 5, the other body at x = 2 and a zero anchor, frame B starts at x =
  // 3.
  const btTransform frameB = other.getWorldTransform().inverse() * a.getWorldTransform() * frameA;
  return new btFixedConstraint(a, other, frameA, frameB);
}

btTypedConstraint* CharacterJoint::Make(btRigidBody& a, btRigidBody* b, btRigidBody& fixed) const {
  // Frame A: X along the twist axis, Y along the swing axis.
  const btVector3 x = Unit(axis, {1, 0, 0});
  btVector3 y = Unit(swingAxis, {0, 1, 0});
  y = (y - x * x.dot(y));
  // Parallel axes leave nothing of y after the subtraction, so any direction square to x is taken
  // instead.
  if (y.length2() < 1e-8f) {
    btVector3 unused;
    btPlaneSpace1(x, y, unused);
  }
  y.normalize();
  const btVector3 z = x.cross(y);
  btTransform frameA;
  frameA.setBasis(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()));
  frameA.setOrigin(Pivot(*this));
  btRigidBody& other = b ? *b : fixed;
  const btTransform frameB = other.getWorldTransform().inverse() * a.getWorldTransform() * frameA;
  auto* c = new btConeTwistConstraint(a, other, frameA, frameB);
  // Bullet takes the swing about Z first, then the one about Y, then the twist about X.
  c->setLimit(glm::radians(swing2Limit), glm::radians(swing1Limit), glm::radians(twistLimit));
  return c;
}

}  // namespace eng
