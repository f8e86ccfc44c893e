#pragma once
// Joints between this object's Rigidbody and another (or the world when
// `connectedBody` is empty). Anchors and axes are in this object's local
// space; the connected side is taken from the pose the bodies have when the
// joint enters the world. Settings are read then. A joint whose break force
// is exceeded breaks: the object gets the message "OnJointBreak" (float
// argument: the break force) and the joint component is destroyed.
#include <glm/glm.hpp>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class btTypedConstraint;
class btRigidBody;

namespace eng {

class Rigidbody;
class PhysicsService;

class Joint : public Component {
 public:
  Joint() = default;
  Joint(const Joint&) = default;
  ~Joint() override;

  Ref<Rigidbody> connectedBody;
  glm::vec3 anchor{0.0f};
  float breakForce = std::numeric_limits<float>::infinity();
  bool enableCollision = false;  // collisions between the two bodies

  // True once the joint holds the bodies together in the world.
  bool inWorld() const { return rt_.constraint != nullptr; }
  bool broken() const { return rt_.broken; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Makes the constraint for body `a` (this object) and `b` (null: the world).
  virtual btTypedConstraint* Make(btRigidBody& a, btRigidBody* b, btRigidBody& fixed) const = 0;

 private:
  friend class PhysicsService;
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    PhysicsService* service = nullptr;
    btTypedConstraint* constraint = nullptr;  // owned
    Rigidbody* a = nullptr;
    Rigidbody* b = nullptr;
    bool registered = false;
    bool broken = false;
  };
  Runtime rt_;
};

class HingeJoint : public Joint {
 public:
  glm::vec3 axis{1.0f, 0.0f, 0.0f};
  bool useLimits = false;
  float minAngle = 0.0f;  // degrees, from the pose at creation
  float maxAngle = 0.0f;

 protected:
  btTypedConstraint* Make(btRigidBody& a, btRigidBody* b, btRigidBody& fixed) const override;
};

class FixedJoint : public Joint {
 protected:
  btTypedConstraint* Make(btRigidBody& a, btRigidBody* b, btRigidBody& fixed) const override;
};

// A ball joint with a twist about `axis` and a swing cone, for ragdoll limbs.
class CharacterJoint : public Joint {
 public:
  glm::vec3 axis{1.0f, 0.0f, 0.0f};  // twist axis
  glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
  float twistLimit = 20.0f;   // degrees either way
  float swing1Limit = 40.0f;  // degrees about swingAxis
  float swing2Limit = 40.0f;  // degrees about the third axis

 protected:
  btTypedConstraint* Make(btRigidBody& a, btRigidBody* b, btRigidBody& fixed) const override;
};

}  // namespace eng
