#pragma once
// A body moved by the simulation (or, when kinematic, by game code). The
// body's colliders are those on its object and on child objects that carry no
// Rigidbody of their own. Drag is applied by the physics layer each fixed step
// as the factor max(0, 1 - drag x step) on the velocity.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"

class btRigidBody;
class btCollisionShape;

namespace eng {

class Collider;
class PhysicsService;

enum class ForceMode {
  Force,           // mass x distance / s^2, over the step
  Acceleration,    // distance / s^2, over the step, whatever the mass
  Impulse,         // mass x distance / s, at once
  VelocityChange,  // distance / s, at once, whatever the mass
};

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Freeze flags (world axes); combine with |.
struct RigidbodyConstraints {
  enum : unsigned {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
  };
};

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody&) = default;
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float m);
  float drag() const { return drag_; }
  void SetDrag(float d) { drag_ = d < 0 ? 0 : d; }
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool on);
  unsigned constraints() const { return constraints_; }
  void SetConstraints(unsigned flags);
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode m);

  // Linear (units/s) and angular (radians/s, world axes) velocity.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& w);

  // Where the simulation has the body (the object's world pose).
  glm::vec3 position() const;
  glm::quat rotation() const;

  // Forces and impulses act in the next physics step (with the mass of then).
  // Nothing acts on a kinematic body.
  void AddForce(const glm::vec3& f, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& t, ForceMode mode = ForceMode::Force);
  // A push away from `position`, falling off linearly to 0 at `radius`
  // (radius 0: no falloff); `upwardsModifier` lowers the apparent origin.
  void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);
  // Moves the body in the next step: a kinematic body sweeps there (and pushes
  // dynamic ones), a dynamic one is placed there.
  void MovePosition(const glm::vec3& p);
  void MoveRotation(const glm::quat& q);

  bool isSleeping() const;
  void Sleep();
  void WakeUp();

  // The body's colliders (in the world).
  const std::vector<Collider*>& colliders() const { return rt_.colliders; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsService;
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    PhysicsService* service = nullptr;
    btRigidBody* body = nullptr;           // owned, kept from the first build on
    btCollisionShape* compound = nullptr;  // owned when the body needs one
    btCollisionShape* empty = nullptr;     // owned: a body without solid colliders
    std::vector<Collider*> colliders;      // solid and trigger colliders attached
    bool inWorld = false;
    bool queued = false;
    bool live = false;     // decided in the last sync: belongs in the world
    bool rebuild = false;  // shape or settings to rebuild in this sync
    bool stepActive = false;
    int index = -1;  // slot in the service's body list
    int tag = -1;    // shared by its Bullet objects (no contacts among them)
    int depth = 0;   // hierarchy depth, for writing poses parents first
    glm::vec3 pos{0.0f};
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::uint64_t seen = 0;  // transform count when pos, rot and scale were taken (0: never)
    // Kept while the body is out of the world.
    glm::vec3 velocity{0.0f}, angularVelocity{0.0f};
    // Accumulated until the next step.
    glm::vec3 force{0.0f}, acceleration{0.0f}, impulse{0.0f}, velocityChange{0.0f};
    glm::vec3 torque{0.0f}, angularAcceleration{0.0f}, torqueImpulse{0.0f}, angularVelocityChange{0.0f};
    bool pending = false;
    bool movePending = false, rotatePending = false;
    glm::vec3 movePos{0.0f};
    glm::quat moveRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 stepVelocity{0.0f};  // velocity going into the last step
  };
  void Queue();
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  unsigned constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
  Runtime rt_;
};

}  // namespace eng
