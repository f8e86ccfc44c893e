/*
 * Turns collider settings into Bullet shapes and tells the physics service when one has to be
 * rebuilt. Setters store the value and call Changed(), which only queues the collider; the service
 * later calls MakeShape() with the object's world scale. Box and round sizes enter by absolute
 * value and are held above a small minimum, so mirrored or flat objects still give a shape with
 * volume.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsService.h"

namespace eng {

namespace {

glm::vec3 Abs(const glm::vec3& v) { return glm::abs(v); }
float MaxOf(const glm::vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }
constexpr float kMinSize = 1e-4f;

// Bullet keeps its margin inside boxes and cylinders; a thin piece needs a
// thinner one.
void FitMargin(btCollisionShape* s, float smallestHalfExtent) {
  // A smallest half extent of 0.02 gives a margin of 0.01; from 0.08 up the cap of 0.04 applies.
  const float m = std::min(0.04f, 0.5f * smallestHalfExtent);
  s->setMargin(std::max(m, 1e-4f));
}

// The radius of a round shape along `axis` takes the larger of the two other scales.
float CrossScale(const glm::vec3& s, int axis) {
  const float a = s[(axis + 1) % 3], b = s[(axis + 2) % 3];
  return std::max(a, b);
}

}  // namespace

Collider::~Collider() {
  // Must come before the deletes: Forget takes the object out of the world and moves the shape to
  // the service's graveyard, leaving both pointers null here.
  if (rt_.service) rt_.service->Forget(*this);
  delete rt_.object;
  delete rt_.shape;
}

void Collider::OnEnable() {
  if (!rt_.service) rt_.service = engine().GetService<PhysicsService>();
  if (rt_.service) rt_.service->Queue(*this);
}

void Collider::OnDisable() {
  // The same queue as for enabling: the service reads the active state when it works the queue
  // off, so the last state wins.
  if (rt_.service) rt_.service->Queue(*this);
}

void Collider::Changed() {
  if (rt_.service && (rt_.inWorld || isActiveAndEnabled())) rt_.service->Queue(*this);
}

void Collider::SetTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  Changed();
}

void Collider::SetCenter(const glm::vec3& c) {
  center_ = c;
  Changed();
}

// ---------------------------------------------------------------- shapes --

void BoxCollider::SetSize(const glm::vec3& s) {
  size_ = s;
  Changed();
}

btCollisionShape* BoxCollider::MakeShape(const glm::vec3& scale) const {
  const glm::vec3 half = glm::max(0.5f * Abs(size_ * scale), glm::vec3(kMinSize));
  auto* s = new btBoxShape(physics::ToBt(half));
  FitMargin(s, std::min(half.x, std::min(half.y, half.z)));
  return s;
}

void SphereCollider::SetRadius(float r) {
  radius_ = r;
  Changed();
}

btCollisionShape* SphereCollider::MakeShape(const glm::vec3& scale) const {
  return new btSphereShape(std::max(kMinSize, std::fabs(radius_) * MaxOf(Abs(scale))));
}

void AxialCollider::SetRadius(float r) {
  radius_ = r;
  Changed();
}
void AxialCollider::SetHeight(float h) {
  height_ = h;
  Changed();
}
void AxialCollider::SetDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  Changed();
}

btCollisionShape* CapsuleCollider::MakeShape(const glm::vec3& scale) const {
  const glm::vec3 s = Abs(scale);
  const int axis = std::clamp(direction_, 0, 2);
  const float r = std::max(kMinSize, std::fabs(radius_) * CrossScale(s, axis));
  const float total = std::fabs(height_) * s[axis];
  // Bullet's capsule height is the part between the caps: radius 0.5 and height 2 give 1, and a
  // height below the diameter leaves a sphere.
  const float mid = std::max(0.0f, total - 2.0f * r);
  if (axis == 0) return new btCapsuleShapeX(r, mid);
  if (axis == 2) return new btCapsuleShapeZ(r, mid);
  return new btCapsuleShape(r, mid);
}

btCollisionShape* CylinderCollider::MakeShape(const glm::vec3& scale) const {
  const glm::vec3 s = Abs(scale);
  const int axis = std::clamp(direction_, 0, 2);
  const float r = std::max(kMinSize, std::fabs(radius_) * CrossScale(s, axis));
  const float h = std::max(kMinSize, 0.5f * std::fabs(height_) * s[axis]);
  glm::vec3 half(r);
  half[axis] = h;
  btCollisionShape* c = nullptr;
  if (axis == 0)
    c = new btCylinderShapeX(physics::ToBt(half));
  else if (axis == 2)
    c = new btCylinderShapeZ(physics::ToBt(half));
  else
    c = new btCylinderShape(physics::ToBt(half));
  FitMargin(c, std::min(r, h));
  return c;
}

void MeshCollider::SetVertices(std::vector<glm::vec3> v) {
  vertices_ = std::move(v);
  Changed();
}

btCollisionShape* MeshCollider::MakeShape(const glm::vec3& scale) const {
  if (vertices_.empty()) return nullptr;
  auto* hull = new btConvexHullShape();
  // The false puts off the bounds update for each point; recalcLocalAabb() does it once after the
  // loop.
  for (const glm::vec3& p : vertices_) hull->addPoint(physics::ToBt(p * scale), false);
  hull->recalcLocalAabb();
  hull->setMargin(0.005f);
  return hull;
}

}  // namespace eng
