#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy.
// Axes follow the original engine: +X right, +Y up, +Z forward; Euler angles
// are degrees, applied Z, then X, then Y, and read back in 0..360.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

enum class Space { Self, World };

// Counts the changes to the transforms of one engine (the engine owns it):
// each change to a local pose or a parent takes the next count, so whoever
// noted the count can later tell whether a transform or its ancestors changed.
class TransformClock {
 public:
  std::uint64_t now() const { return now_; }
  std::uint64_t Next() { return ++now_; }

 private:
  std::uint64_t now_ = 0;
};

class Transform {
 public:
  Transform(GameObject* owner, TransformClock& clock) : owner_(owner), clock_(&clock), stamp_(clock.Next()) {}

  GameObject* gameObject() const { return owner_; }

  // The clock's count at this transform's last change of local pose or parent
  // (its creation counts as one, so a stamp is never 0).
  std::uint64_t stamp() const { return stamp_; }
  // Neither this transform nor any ancestor changed after count `seen`: the
  // world pose is the one it had then. With `stop` (an ancestor), only the
  // transforms below it count: the pose in that ancestor's space is unchanged.
  bool UnchangedSince(std::uint64_t seen, const Transform* stop = nullptr) const {
    for (const Transform* t = this; t && t != stop; t = t->parent_)
      if (t->stamp_ > seen) return false;
    return true;
  }

  // Local (relative to the parent).
  glm::vec3 localPosition() const { return localPos_; }
  glm::quat localRotation() const { return localRot_; }
  glm::vec3 localScale() const { return localScale_; }
  glm::vec3 localEulerAngles() const;
  void SetLocalPosition(const glm::vec3& p) {
    localPos_ = p;
    Touch();
  }
  void SetLocalRotation(const glm::quat& q) {
    localRot_ = glm::normalize(q);
    Touch();
  }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
  }
  void SetLocalEulerAngles(const glm::vec3& e);

  // World.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetEulerAngles(const glm::vec3& e);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  void Translate(const glm::vec3& d, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0)) {
    LookAt(target.position(), worldUp);
  }

  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world placement unless worldPositionStays is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a child by name, active or not; "a/b" walks down the path.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;

  // Euler helpers (degrees, Z then X then Y; results in 0..360).
  static glm::quat FromEuler(const glm::vec3& e);
  static glm::vec3 ToEuler(const glm::quat& q);

 private:
  friend class Engine;
  friend class GameObject;
  // Every write to the local pose or the parent ends with this.
  void Touch() { stamp_ = clock_->Next(); }

  GameObject* owner_;
  TransformClock* clock_;
  Transform* parent_ = nullptr;
  std::uint64_t stamp_;
  std::vector<Transform*> children_;
  glm::vec3 localPos_{0.0f};
  glm::quat localRot_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace eng
