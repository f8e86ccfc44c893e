/*
 * Stores each pose relative to the parent and derives world values by walking up to the root on
 * every call, with nothing cached. World setters convert their argument into the parent's space,
 * store it and call Touch, so stamps reveal changes. Rotations are held as quaternions; Euler
 * degrees are converted on the way in and out. SetParent edits both ends of the link, then reports
 * to the owning object, whose active state depends on its parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace eng {

namespace {

float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0.0f;  // -0.00001 would read as 359.99999
  if (std::fabs(r) < 1e-4f) r = 0.0f;
  return r;
}

}  // namespace

glm::quat Transform::FromEuler(const glm::vec3& e) {
  const glm::vec3 r = glm::radians(e);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first, giving Z, then X, then Y; ToEuler's formulas depend on this
  // order.
  return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& qIn) {
  // Inverse of FromEuler: R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // m[col][row]
  const float sx = -m[2][1];
  // cos x from the row that holds it times sin z and cos z: well conditioned
  // near the poles, where asin(sx) would lose a good part of a degree.
  const float cx = std::hypot(m[0][1], m[1][1]);
  float x, y, z;
  if (cx > 1e-5f) {
    // cx is never negative, so x lands in -90..90 and other inputs read back as an equivalent
    // triple: (100, 0, 0) returns (80, 180, 180).
    x = std::atan2(sx, cx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: put everything in y
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    // At x = 90 only y - z matters, so (90, 30, 10) reads back as (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRot_); }
void Transform::SetLocalEulerAngles(const glm::vec3& e) {
  localRot_ = FromEuler(e);
  Touch();
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPos_) * glm::mat4_cast(localRot_) *
                glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * m : m;
}

glm::vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPos_) : localPos_; }

glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRot_) : localRot_;
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }

glm::vec3 Transform::lossyScale() const {
  // Multiplies per axis and ignores rotation, so under a rotated parent with uneven scale it is
  // only an approximation.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
  localPos_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

void Transform::SetRotation(const glm::quat& q) {
  localRot_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
  Touch();
}

void Transform::SetEulerAngles(const glm::vec3& e) { SetRotation(FromEuler(e)); }

void Transform::Translate(const glm::vec3& d, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::Rotate(const glm::vec3& e, Space space) {
  const glm::quat q = FromEuler(e);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the World branch multiplies on
    // the left.
    localRot_ = glm::normalize(localRot_ * q);
    Touch();
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
  // Normalizing a zero axis would divide by zero and put NaN into the rotation.
  if (glm::length(axis) < 1e-8f) return;
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) {
    localRot_ = glm::normalize(localRot_ * q);
    Touch();
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (glm::length(axis) < 1e-8f) return;
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Swings the offset from the pivot: (1, 0, 0) turned 90 degrees about +Y at the origin ends at
  // (0, 0, -1).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  // When up is nearly parallel to dir their cross product vanishes and gives no right axis;
  // looking straight up with the default up uses +Z.
  if (std::fabs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  SetRotation(glm::quatLookAtLH(dir, up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a loop
  // World values must be read before parent_ changes, since they are derived from it.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const glm::vec3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  const bool wasActive = owner_->activeInHierarchy();
  parent_ = parent;
  Touch();
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // World scale 2 under a parent of scale 4 gives local 0.5; where the parent's axis is zero,
    // the world scale is kept to avoid dividing by zero.
    localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                            ps.z != 0 ? ws.z / ps.z : ws.z);
    Touch();
  }
  owner_->HierarchyChanged(wasActive);
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->name() == head) {
      if (slash == std::string_view::npos) return c;
      // Siblings may share a name, so a failed deeper search goes on to the next match.
      if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself, and a null other gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

}  // namespace eng
