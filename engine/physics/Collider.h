#pragma once
// Collision shapes on scene objects. A collider on an object (or a child of an
// object) that carries a Rigidbody is part of that body; a collider without one
// is static. Sizes are in the object's local units: the transform's scale
// applies. Shape settings are read when the collider enters the physics world
// and again whenever a setter changes them.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace eng {

class Rigidbody;
class PhysicsService;

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider&) = default;
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool on);
  glm::vec3 center() const { return center_; }
  void SetCenter(const glm::vec3& c);

  // The body this collider moves with (null when static or out of the world).
  Rigidbody* attachedRigidbody() const { return rt_.body; }
  // True while the collider takes part in the simulation.
  bool inWorld() const { return rt_.inWorld; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape in world units for the object's lossy scale (center not applied).
  virtual btCollisionShape* MakeShape(const glm::vec3& scale) const = 0;
  // A shape setting changed: rebuild it before the next step.
  void Changed();

 private:
  friend class PhysicsService;
  // Simulation state; a copy of the component starts without any.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    PhysicsService* service = nullptr;
    btCollisionShape* shape = nullptr;    // owned
    btCollisionObject* object = nullptr;  // owned: static colliders and triggers
    Rigidbody* body = nullptr;            // the body it belongs to
    bool inWorld = false;
    bool queued = false;
    int index = -1;  // slot in the service's static or trigger list
    int child = -1;  // slot in the body's compound shape
    glm::vec3 scale{1.0f};
    glm::vec3 pos{0.0f};  // object world pose at the last sync (static)
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t seen = 0;  // transform count when pos, rot and scale were taken (0: never)
    glm::vec3 relPos{0.0f};  // pose relative to the body (attached)
    glm::quat relRot{1.0f, 0.0f, 0.0f, 0.0f};
    // Attached to a body on an ancestor: the transform's pose in the body
    // object's space when the body's shape was built; `seen` then counts for
    // the transforms between the two.
    glm::vec3 inBodyPos{0.0f}, inBodyScale{1.0f};
    glm::quat inBodyRot{1.0f, 0.0f, 0.0f, 0.0f};
  };
  glm::vec3 center_{0.0f};
  bool isTrigger_ = false;
  Runtime rt_;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size() const { return size_; }
  void SetSize(const glm::vec3& s);

 protected:
  btCollisionShape* MakeShape(const glm::vec3& scale) const override;

 private:
  glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  btCollisionShape* MakeShape(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

// A shape along one axis: radius, full height and direction 0, 1, 2 = X, Y, Z.
class AxialCollider : public Collider {
 public:
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void SetRadius(float r);
  void SetHeight(float h);
  void SetDirection(int axis);

 protected:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// Height is the full length including both caps.
class CapsuleCollider : public AxialCollider {
 protected:
  btCollisionShape* MakeShape(const glm::vec3& scale) const override;
};

class CylinderCollider : public AxialCollider {
 protected:
  btCollisionShape* MakeShape(const glm::vec3& scale) const override;
};

// A convex hull around the given points (object-local).
class MeshCollider : public Collider {
 public:
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<glm::vec3> v);

 protected:
  btCollisionShape* MakeShape(const glm::vec3& scale) const override;

 private:
  std::vector<glm::vec3> vertices_;
};

}  // namespace eng
