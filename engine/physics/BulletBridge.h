#pragma once
// Private to the physics layer: Bullet headers and conversions between our
// vectors and Bullet's.
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace eng::physics {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) {
  return btTransform(ToBt(glm::normalize(q)), ToBt(p));
}

// World position, rotation and lossy scale of a transform in one walk up;
// with `stop` (an ancestor), the pose in that ancestor's space instead.
inline void WorldPose(const Transform& t, glm::vec3& pos, glm::quat& rot, glm::vec3& scale,
                      const Transform* stop = nullptr) {
  pos = t.localPosition();
  rot = t.localRotation();
  scale = t.localScale();
  for (const Transform* a = t.parent(); a && a != stop; a = a->parent()) {
    const glm::quat r = a->localRotation();
    const glm::vec3 s = a->localScale();
    pos = r * (s * pos) + a->localPosition();
    rot = r * rot;
    scale = s * scale;
  }
}

inline int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* a = t.parent(); a; a = a->parent()) ++d;
  return d;
}

// Broadphase groups: who may touch whom. Static pieces never meet each other,
// kinematic bodies only meet dynamic bodies and triggers, and a trigger pair
// needs a body on one side.
enum Group : int {
  kDynamic = 1,
  kKinematic = 2,
  kStatic = 4,
  kBodyTrigger = 8,
  kStaticTrigger = 16,
};
constexpr int kMaskDynamic = kDynamic | kKinematic | kStatic | kBodyTrigger | kStaticTrigger;
constexpr int kMaskKinematic = kDynamic | kBodyTrigger | kStaticTrigger;
constexpr int kMaskStatic = kDynamic | kBodyTrigger;
constexpr int kMaskBodyTrigger = kDynamic | kKinematic | kStatic | kBodyTrigger | kStaticTrigger;
constexpr int kMaskStaticTrigger = kDynamic | kKinematic | kBodyTrigger;

// Bullet multiplies the two frictions of a contact; this gives 0.6 for two
// default materials.
constexpr float kFriction = 0.7745967f;

}  // namespace eng::physics
