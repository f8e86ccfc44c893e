#pragma once
// The rigid-body world of one engine, on Bullet. Add it once with
// engine.AddService<PhysicsService>(). Each fixed step it brings the world up
// to date with the scene (colliders and bodies added, removed, moved by game
// code), runs one Bullet step of exactly the fixed step, writes the moved
// bodies back to their transforms, then delivers the step's contacts:
//
//  - pairs are keyed by the two reporting objects (a body's object, or a
//    static collider's own object) and compared with the last step for enter,
//    stay and exit, separately for collisions and triggers;
//  - one callback per pair, side and step whatever the number of contact
//    points, pairs sorted by the objects' instance ids (creation order);
//  - a pair with a trigger on either side is a trigger pair; it needs a
//    Rigidbody (kinematic or not) on at least one side;
//  - every component of the reporting object gets the callback, enabled or
//    not, also when an earlier callback of the step deactivated it; trigger
//    callbacks also reach the trigger collider's own object when it differs;
//  - deactivation, destruction, a disabled collider, a removed body and a
//    scene change end a contact without an exit;
//  - colliders and bodies added or removed from inside a callback take
//    effect once the dispatch is over.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Service.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btCollisionObject;
class btCollisionShape;

namespace eng {

class Collider;
class Rigidbody;
class Joint;
class WheelVehicle;
class Transform;
struct Ray;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the body the collider belongs to, if any
  GameObject* gameObject = nullptr;  // the collider's object
  Transform* transform = nullptr;    // the body's transform, else the collider's
  std::string name;                  // the collider's object
  std::string tag;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

class PhysicsService : public Service {
 public:
  static constexpr unsigned kAllLayers = ~0u;
  static constexpr unsigned kDefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"
  // Contact points farther apart than this do not count as touching.
  static constexpr float kContactDistance = 0.01f;

  PhysicsService();
  ~PhysicsService() override;
  PhysicsService(const PhysicsService&) = delete;

  void SetGravity(const glm::vec3& g);
  glm::vec3 gravity() const { return gravity_; }
  // Whether rays hit trigger colliders when a query does not say.
  bool queriesHitTriggers = true;

  // The nearest hit along the ray within maxDistance (direction need not be
  // unit length). Brings the world up to date with the scene first.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
               unsigned layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, unsigned layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Brings the Bullet world up to date with the scene now (done before each
  // step and each ray cast; outside a contact dispatch).
  void Sync();

  // Figures for tests and benchmarks.
  btDiscreteDynamicsWorld& world() { return *world_; }
  long steps() const { return steps_; }
  size_t bodyCount() const { return bodies_.size(); }
  size_t staticCount() const { return statics_.size(); }
  size_t contactPairCount() const { return pairs_.size(); }
  long bodyShapeBuilds() const { return bodyShapeBuilds_; }  // compound shapes (re)built so far

  // ---- Service ----
  void OnPhase(Phase phase, Engine& engine) override;
  void OnObjectDestroyed(GameObject& obj) override;
  void OnComponentDestroyed(Component& c) override;
  void OnSceneUnloading(Engine& engine) override;

  // ---- used by the physics components ----
  void Queue(Collider& c);
  void Queue(Rigidbody& rb);
  void Queue(Joint& j);
  void Queue(WheelVehicle& v);
  // The component ends: out of the world at once, nothing kept of it.
  void Forget(Collider& c);
  void Forget(Rigidbody& rb);
  void Forget(Joint& j);
  void Forget(WheelVehicle& v);
  // A body setting changed (mass, gravity, freezes, detection): applied at once.
  void Refresh(Rigidbody& rb);
  bool dispatching() const { return dispatching_; }

 private:
  struct Bullet;  // the world and its parts
  struct PairKey {
    std::int64_t a = 0, b = 0;  // instance ids, a < b
    bool trigger = false;
    auto operator<=>(const PairKey&) const = default;
  };
  struct Pair {
    PairKey key;
    GameObject* objA = nullptr;
    GameObject* objB = nullptr;
    Collider* colA = nullptr;  // the colliders that touch (lowest ids)
    Collider* colB = nullptr;
    std::uint32_t firstPoint = 0, pointCount = 0;  // into points_ (A's view)
  };
  enum class Event : std::uint8_t { Enter, Stay, Exit };

  void Adopt(Engine& engine);
  void ApplyPending();
  void PlaceCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void BuildBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void RebuildBodyShape(Rigidbody& rb);
  void ApplyBodySettings(Rigidbody& rb);
  void MarkRebuild(Rigidbody& rb);
  Rigidbody* ResolveBody(Collider& c);
  int TagOf(Rigidbody& rb);
  void UpdateAttachments();
  void RemoveJoint(Joint& j);
  void RemoveVehicle(WheelVehicle& v);
  void DriveVehicles();
  void PlaceWheels();
  void PushTransforms();
  void PlaceBodyTriggers(Rigidbody& rb);
  void ApplyForces();
  void WriteBack();
  void CheckJoints(Engine& engine);
  void CollectContacts();
  void Dispatch(Engine& engine);
  void Deliver(Engine& engine, const Pair& p, Event e, bool sideA);
  void DropPairsOf(const void* colliderOrObject);
  btRigidBody* FixedBody();
  std::uint64_t TransformCount() const;

  std::unique_ptr<Bullet> bt_;
  btDiscreteDynamicsWorld* world_ = nullptr;
  Engine* engine_ = nullptr;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  long steps_ = 0;
  long bodyShapeBuilds_ = 0;
  int nextTag_ = 0;
  bool dispatching_ = false;
  bool applying_ = false;

  std::vector<Rigidbody*> bodies_;  // in the world
  // Static colliders in the world, with the pose each had at the last sync:
  // every step compares them all, so the data sits together.
  struct Pose {
    glm::vec3 pos;
    glm::quat rot;
    glm::vec3 scale;
  };
  struct StaticEntry {
    Collider* collider;
    const Transform* transform;
    Pose pose;
    std::uint64_t seen;  // transform count when the pose was taken
    // A sphere about its transform's origin: turning it changes nothing in
    // the world, so a turn alone is not pushed (a spinning coin).
    bool turnFree;
  };
  std::vector<StaticEntry> statics_;
  // Every static pose was current at this transform count (valid while
  // staticsCurrent_): with no transform changed since, none needs a look.
  std::uint64_t staticsCheckedAt_ = 0;
  bool staticsCurrent_ = false;
  std::vector<Collider*> triggers_;  // triggers riding on bodies
  std::vector<Joint*> joints_;       // registered joints
  std::vector<WheelVehicle*> vehicles_;
  std::vector<Ref<Collider>> dirtyColliders_;
  std::vector<Ref<Rigidbody>> dirtyBodies_;
  bool jointsDirty_ = false;
  std::vector<Rigidbody*> toBuild_;
  std::vector<btCollisionShape*> graveyard_;  // shapes freed once no body uses them
  bool adopted_ = false;

  std::vector<Pair> pairs_;  // touching after the last step, sorted by key
  std::vector<Pair> next_;
  std::vector<ContactPoint> points_, nextPoints_;
  struct Raw {
    PairKey key;
    Collider* colA;
    Collider* colB;
    const void* manifold;
    bool swapped;
  };
  std::vector<Raw> raw_;
  std::vector<std::pair<std::uint32_t, Event>> events_;  // pair index (Exit: into old list)
  std::vector<Pair> old_;
  std::vector<ContactPoint> oldPoints_;
  Collision scratch_;
  std::vector<Rigidbody*> moved_;
};

// Ray casts through the engine's physics service (false when it has none).
bool Raycast(Engine& engine, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             RaycastHit& hit, unsigned layerMask = PhysicsService::kDefaultRaycastLayers);
// From the main camera through a screen point (pixels, origin bottom-left).
bool RaycastFromScreen(Engine& engine, const glm::vec2& screenPoint, RaycastHit& hit,
                       float maxDistance = std::numeric_limits<float>::infinity(),
                       unsigned layerMask = PhysicsService::kDefaultRaycastLayers);

}  // namespace eng
