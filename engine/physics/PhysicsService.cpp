#include "engine/physics/PhysicsService.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelVehicle.h"

namespace eng {

using namespace physics;

namespace {

// Objects of one body (its rigid body and its triggers) never meet each other.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    const int ta = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex();
    const int tb = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex();
    return ta < 0 || ta != tb;
  }
};

// The collider behind a Bullet object, or behind one child of a compound.
Collider* ColliderOf(const btCollisionObject* o, int child) {
  const btCollisionShape* s = o->getCollisionShape();
  if (s && s->isCompound()) {
    const auto* cs = static_cast<const btCompoundShape*>(s);
    // A child index outside the compound, such as the -1 a ray hit without shape info brings,
    // falls through to the object's own pointer. For a body that is its first solid collider.
    if (child >= 0 && child < cs->getNumChildShapes())
      return static_cast<Collider*>(cs->getChildShape(child)->getUserPointer());
  }
  return static_cast<Collider*>(o->getUserPointer());
}

// Marked for destruction: out of play from the mark on.
bool Leaving(const Collider* c, const GameObject* reporter) {
  return c->destroyMarked() || reporter->destroyMarked() || c->gameObject()->destroyMarked();
}

GameObject* ReportObject(Collider* c) {
  // Contacts count for the body's object where there is one, so several child colliders of one
  // body form a single side of a pair.
  Rigidbody* rb = c->attachedRigidbody();
  return rb ? rb->gameObject() : c->gameObject();
}

template <class T>
void SwapRemove(std::vector<T*>& v, int& index, auto setIndex) {
  // Fills the gap with the last element, so removal costs the same at any length but does not keep
  // the order: taking A out of [A, B, C] leaves [C, B], and C is told index 0. If the element
  // removed is itself the last one, setIndex writes its old slot back, which is why index is set
  // to -1 only at the end.
  if (index < 0 || index >= static_cast<int>(v.size())) return;
  const int i = index;
  v[static_cast<size_t>(i)] = v.back();
  setIndex(v[static_cast<size_t>(i)], i);
  v.pop_back();
  index = -1;
}

// Wheels see everything solid but their own car; a hit on something without
// a rigid body reports the world's fixed body, which the friction code needs.
struct VehicleRaycaster : btVehicleRaycaster {
  btDynamicsWorld* world;
  const btCollisionObject* self;
  btRigidBody* fixed;
  VehicleRaycaster(btDynamicsWorld* w, const btCollisionObject* s, btRigidBody* f)
      : world(w), self(s), fixed(f) {}
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    Callback(const btVector3& a, const btVector3& b, const btCollisionObject* s)
        : ClosestRayResultCallback(a, b), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o != self && o->hasContactResponse();
    }
  };
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    Callback cb(from, to, self);
    world->rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(cb.m_collisionObject));
    return body ? body : fixed;
  }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  unsigned mask;
  bool triggers;
  Collider* collider = nullptr;
  RayCallback(const btVector3& a, const btVector3& b, unsigned m, bool t)
      : ClosestRayResultCallback(a, b), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Without triggers asked for, this drops them before their shapes are tested. Layers are
    // checked later, in addSingleResult(), because the colliders in one compound may sit on
    // objects with different layers.
    if (!triggers && !o->hasContactResponse()) return false;
    return o->getUserPointer() != nullptr;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = ColliderOf(r.m_collisionObject, child);
    // Returning the fraction unchanged leaves the ray's reach as it was, so a rejected collider
    // does not hide one behind it.
    if (!c) return m_closestHitFraction;
    const int layer = c->gameObject()->layer();
    // The range test comes before the shift, which is undefined for a negative layer or one above
    // 31.
    if (layer < 0 || layer > 31 || !((1u << layer) & mask)) return m_closestHitFraction;
    // Bullet passes on only hits no farther than the closest so far, so the last collider stored
    // is the nearest accepted one.
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

// Bullet meets a ray with a convex shape by an iterative cast that loses its
// way on long flat boxes (a road piece 60 wide and 2000 long lets a ray near
// its middle through, or stops it 2 above the top). Boxes are met exactly, by
// their three slabs; a ray that starts inside one does not see it.
bool RayBox(const btBoxShape& box, const btTransform& t, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal) {
  const btTransform inv = t.inverse();
  const btVector3 a = inv * from, d = inv * to - a;
  const btVector3 h = box.getHalfExtentsWithMargin();
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (a[i] < -h[i] || a[i] > h[i]) return false;
      continue;
    }
    btScalar t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
    btScalar s = -1;  // in through the face on the minus side
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      side = s;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (axis < 0) return false;
  btVector3 n(0, 0, 0);
  n[axis] = side;
  fraction = enter;
  normal = t.getBasis() * n;
  return true;
}

// The hits of one child of a compound, told by the child's index as Bullet
// tells its own compounds' hits.
struct ChildRayCallback : btCollisionWorld::RayResultCallback {
  btCollisionWorld::RayResultCallback& parent;
  int child;
  ChildRayCallback(btCollisionWorld::RayResultCallback& p, int c) : parent(p), child(c) {
    m_closestHitFraction = p.m_closestHitFraction;
    m_flags = p.m_flags;
  }
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    r.m_localShapeInfo = &info;
    const btScalar f = parent.addSingleResult(r, normalInWorldSpace);
    m_closestHitFraction = parent.m_closestHitFraction;
    return f;
  }
};

// One object (or one child of a compound) against the ray.
void RayShape(const btCollisionObject* o, const btCollisionShape* s, const btTransform& t, int child,
              const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb) {
  if (s->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    btScalar f = 0;
    btVector3 n;
    if (!RayBox(*static_cast<const btBoxShape*>(s), t, from, to, f, n) || f > cb.m_closestHitFraction) return;
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    btCollisionWorld::LocalRayResult r(o, child >= 0 ? &info : nullptr, n, f);
    cb.addSingleResult(r, true);
    return;
  }
  if (s->isCompound()) {
    const auto* cs = static_cast<const btCompoundShape*>(s);
    for (int i = 0; i < cs->getNumChildShapes(); ++i)
      RayShape(o, cs->getChildShape(i), t * cs->getChildTransform(i), i, from, to, cb);
    return;
  }
  btTransform a, b;
  a.setIdentity();
  b.setIdentity();
  a.setOrigin(from);
  b.setOrigin(to);
  if (child < 0) {
    btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(o), s, t, cb);
    return;
  }
  ChildRayCallback sub(cb, child);
  btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(o), s, t, sub);
}

// The broadphase's candidates for a ray, each met as RayShape meets it.
struct RaySweep : btBroadphaseRayCallback {
  btVector3 from, to;
  btCollisionWorld::RayResultCallback& cb;
  RaySweep(const btVector3& a, const btVector3& b, btCollisionWorld::RayResultCallback& c)
      : from(a), to(b), cb(c) {
    btVector3 dir = b - a;
    dir.normalize();
    for (int i = 0; i < 3; ++i)
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    m_signs[0] = m_rayDirectionInverse[0] < 0;
    m_signs[1] = m_rayDirectionInverse[1] < 0;
    m_signs[2] = m_rayDirectionInverse[2] < 0;
    m_lambda_max = dir.dot(b - a);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (cb.m_closestHitFraction == btScalar(0)) return false;
    auto* p = const_cast<btBroadphaseProxy*>(proxy);
    if (!cb.needsCollision(p)) return true;
    const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    RayShape(o, o->getCollisionShape(), o->getWorldTransform(), -1, from, to, cb);
    return true;
  }
};

constexpr float kMaxRayLength = 1e6f;

// No NaN anywhere: a pose the checks below (which compare with !=) find equal
// to itself, so one whose transforms did not change needs no second look.
bool SelfEqual(const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
  return p == p && q == q && s == s;
}

// The world position and scale of a transform, as WorldPose has them, without
// its world rotation.
void WorldPlace(const Transform& t, glm::vec3& pos, glm::vec3& scale) {
  pos = t.localPosition();
  scale = t.localScale();
  for (const Transform* a = t.parent(); a; a = a->parent()) {
    const glm::vec3 s = a->localScale();
    pos = a->localRotation() * (s * pos) + a->localPosition();
    scale = s * scale;
  }
}

}  // namespace

// Members are built from top to bottom and destroyed in reverse. The world keeps pointers to the
// four members above it, so they have to stay declared before it.
struct PhysicsService::Bullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  btRigidBody fixed{0, nullptr, nullptr};
};

PhysicsService::PhysicsService() : bt_(std::make_unique<Bullet>()) {
  world_ = &bt_->world;
  world_->setGravity(ToBt(gravity_));
  // Resting statics keep their bounds: nothing moves them but a sync, which
  // updates the one that moved.
  world_->setForceUpdateAllAabbs(false);
  world_->getPairCache()->setOverlapFilterCallback(&bt_->filter);
  bt_->fixed.setMassProps(0, btVector3(0, 0, 0));
}

PhysicsService::~PhysicsService() {
  // Whatever is still registered outlives the world: leave it without one.
  for (WheelVehicle* v : vehicles_) {
    // Vehicles and joints go before the bodies, since they point to them. Clearing the service
    // keeps the components' own destructors from calling Forget() on a service that is gone.
    RemoveVehicle(*v);
    v->rt_.service = nullptr;
  }
  for (Joint* j : joints_) {
    RemoveJoint(*j);
    j->rt_.service = nullptr;
  }
  for (Rigidbody* rb : bodies_) {
    world_->removeRigidBody(rb->rt_.body);
    rb->rt_.inWorld = false;
    rb->rt_.service = nullptr;
  }
  std::vector<Collider*> rest(triggers_);
  for (const StaticEntry& e : statics_) rest.push_back(e.collider);
  for (Collider* c : rest) {
    // Only the link to the world is cut. The objects and shapes stay with their colliders, whose
    // destructors delete them.
    world_->removeCollisionObject(c->rt_.object);
    c->rt_.inWorld = false;
    c->rt_.service = nullptr;
  }
  for (btCollisionShape* s : graveyard_) delete s;
}

btRigidBody* PhysicsService::FixedBody() { return &bt_->fixed; }

std::uint64_t PhysicsService::TransformCount() const { return engine_ ? engine_->transformClock().now() : 0; }

void PhysicsService::SetGravity(const glm::vec3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));  // every body that uses gravity
  for (Rigidbody* rb : bodies_)
    if (!rb->isKinematic_ && rb->useGravity_) rb->rt_.body->activate(true);
}

// ------------------------------------------------------------- requests --

void PhysicsService::Queue(Collider& c) {
  if (!engine_) engine_ = &c.engine();
  c.rt_.service = this;
  // The flag allows one entry per collider however often it is queued before the next
  // ApplyPending(), which clears it again. Entries are Refs, so one that has lost its collider
  // reads as null there and is skipped.
  if (c.rt_.queued) return;
  c.rt_.queued = true;
  dirtyColliders_.emplace_back(&c);
}

void PhysicsService::Queue(Rigidbody& rb) {
  if (!engine_) engine_ = &rb.engine();
  rb.rt_.service = this;
  if (rb.rt_.queued) return;
  rb.rt_.queued = true;
  dirtyBodies_.emplace_back(&rb);
}

void PhysicsService::Queue(Joint& j) {
  j.rt_.service = this;
  // A joint stays in joints_ from its first Queue() until Forget(), whether enabled or not.
  // UpdateAttachments() goes through them all and decides which get a constraint, so queueing one
  // again only has to set the dirty flag.
  if (!j.rt_.registered) {
    j.rt_.registered = true;
    joints_.push_back(&j);
  }
  jointsDirty_ = true;
}

void PhysicsService::Queue(WheelVehicle& v) {
  v.rt_.service = this;
  if (!v.rt_.registered) {
    v.rt_.registered = true;
    vehicles_.push_back(&v);
  }
  jointsDirty_ = true;
}

void PhysicsService::Refresh(Rigidbody& rb) {
  rb.rt_.service = this;
  // A body outside the world needs nothing here: BuildBody() reads the settings when it enters.
  if (rb.rt_.inWorld) ApplyBodySettings(rb);
}

void PhysicsService::Forget(Collider& c) {
  // Taken out of the world and its body's list first; then the pairs naming it go, so no later
  // exit event points to a destroyed collider; then its queue entry, so that the ApplyPending()
  // below does not place it again.
  RemoveCollider(c);
  DropPairsOf(&c);
  if (c.rt_.queued) {
    c.rt_.queued = false;
    std::erase_if(dirtyColliders_, [&](const Ref<Collider>& r) { return r.get() == &c; });
  }
  ApplyPending();  // the body it left gets its new shape before this one goes
  if (c.rt_.shape) graveyard_.push_back(c.rt_.shape);
  c.rt_.shape = nullptr;
  if (!applying_) {
    for (btCollisionShape* s : graveyard_) delete s;
    graveyard_.clear();
  }
  c.rt_.service = nullptr;
}

void PhysicsService::Forget(Rigidbody& rb) {
  // Cleared before anything else: ResolveBody() then passes this body over when its colliders look
  // for a new owner, and RemoveCollider() does not mark it for another rebuild.
  rb.rt_.live = false;
  if (rb.rt_.inWorld) RemoveBody(rb);
  DropPairsOf(rb.gameObject());
  if (rb.rt_.queued) {
    rb.rt_.queued = false;
    std::erase_if(dirtyBodies_, [&](const Ref<Rigidbody>& r) { return r.get() == &rb; });
  }
  if (rb.rt_.rebuild) {
    rb.rt_.rebuild = false;
    std::erase(toBuild_, &rb);
  }
  // Its colliders stay in play as static ones (or join a body above).
  for (Collider* c : rb.rt_.colliders) {
    c->rt_.body = nullptr;
    Queue(*c);
  }
  rb.rt_.colliders.clear();
  ApplyPending();
  rb.rt_.service = nullptr;
}

void PhysicsService::Forget(Joint& j) {
  RemoveJoint(j);
  if (j.rt_.registered) std::erase(joints_, &j);
  j.rt_.registered = false;
  j.rt_.service = nullptr;
}

void PhysicsService::Forget(WheelVehicle& v) {
  RemoveVehicle(v);
  if (v.rt_.registered) std::erase(vehicles_, &v);
  v.rt_.registered = false;
  v.rt_.service = nullptr;
}

// The service test skips components that never registered or were already forgotten. Since
// Forget() clears the pointer, a destructor that runs after this finds nothing left to do.
void PhysicsService::OnComponentDestroyed(Component& c) {
  if (auto* col = dynamic_cast<Collider*>(&c)) {
    if (col->rt_.service == this) Forget(*col);
  } else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) {
    if (rb->rt_.service == this) Forget(*rb);
  } else if (auto* j = dynamic_cast<Joint*>(&c)) {
    if (j->rt_.service == this) Forget(*j);
  } else if (auto* v = dynamic_cast<WheelVehicle*>(&c)) {
    if (v->rt_.service == this) Forget(*v);
  }
}

void PhysicsService::OnObjectDestroyed(GameObject& obj) { DropPairsOf(&obj); }

void PhysicsService::OnSceneUnloading(Engine&) {
  // Pairs hold raw pointers into the scene. Clearing them also means that contacts open at this
  // moment end without an exit event.
  pairs_.clear();
  points_.clear();
}

void PhysicsService::DropPairsOf(const void* p) {
  std::erase_if(pairs_,
                [p](const Pair& q) { return q.colA == p || q.colB == p || q.objA == p || q.objB == p; });
}

// Components woken before the service was added register on its first phase.
void PhysicsService::Adopt(Engine& engine) {
  adopted_ = true;
  engine_ = &engine;
  for (auto& o : engine.objects()) {
    if (!o->activeInHierarchy() || o->destroyMarked()) continue;
    for (auto& comp : o->components()) {
      Component* c = comp.get();
      if (!c->isActiveAndEnabled()) continue;
      // A component with a service has queued itself already; the null test picks those whose
      // OnEnable found no service.
      if (auto* col = dynamic_cast<Collider*>(c); col && !col->rt_.service) Queue(*col);
      if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && !rb->rt_.service) Queue(*rb);
      if (auto* j = dynamic_cast<Joint*>(c); j && !j->rt_.service) Queue(*j);
      if (auto* v = dynamic_cast<WheelVehicle*>(c); v && !v->rt_.service) Queue(*v);
    }
  }
}

// ---------------------------------------------------------------- syncing --

int PhysicsService::TagOf(Rigidbody& rb) {
  // Given once and then kept, so a body and its triggers go on sharing one user index for
  // PairFilter however often either is rebuilt.
  if (rb.rt_.tag < 0) rb.rt_.tag = nextTag_++;
  return rb.rt_.tag;
}

void PhysicsService::MarkRebuild(Rigidbody& rb) {
  // Several colliders of one body may change in the same pass; the flag keeps the body in toBuild_
  // once, so its shape is built once for all of them.
  if (rb.rt_.rebuild) return;
  rb.rt_.rebuild = true;
  toBuild_.push_back(&rb);
}

Rigidbody* PhysicsService::ResolveBody(Collider& c) {
  // Starts at the collider's own object and takes the nearest live body going up. A body that is
  // switched off is passed over, so the collider may join one further up or become static.
  for (Transform* t = c.transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->rt_.live) return rb;
  return nullptr;
}

void PhysicsService::ApplyPending() {
  // Callbacks can queue or destroy things while Dispatch() is still reading its pairs, and the
  // stages below queue more work themselves. Neither may start a rebuild in the middle; OnPhase()
  // calls this again once the callbacks are done.
  if (dispatching_ || applying_) return;
  if (dirtyBodies_.empty() && dirtyColliders_.empty() && toBuild_.empty() && !jointsDirty_) return;
  applying_ = true;

  // 1. Bodies: which belong in the world. One that comes or goes takes or
  // gives back the colliders below it.
  for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
    Rigidbody* rb = dirtyBodies_[i].get();
    if (!rb) continue;
    rb->rt_.queued = false;
    const bool live = rb->isActiveAndEnabled();
    // Only a change of live moves colliders between owners; a body queued for other reasons is
    // just marked for a rebuild. The colliders are queued, not placed, so that stage 2 starts with
    // the live flag of each queued body settled and ResolveBody() gives the final owner.
    if (live != rb->rt_.live) {
      rb->rt_.live = live;
      for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(true)) Queue(*c);
      if (!live) {
        if (rb->rt_.inWorld) RemoveBody(*rb);
        DropPairsOf(rb->gameObject());
      }
    }
    if (live) MarkRebuild(*rb);
  }
  dirtyBodies_.clear();

  // 2. Colliders: out of where they were, into their body or the static set.
  for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
    Collider* c = dirtyColliders_[i].get();
    if (!c) continue;
    c->rt_.queued = false;
    // A queued collider is taken out and placed anew whatever the change was. This one path covers
    // a new shape, a new owner and switching between solid and trigger.
    RemoveCollider(*c);
    // A collider that is placed again keeps its pairs, so a contact can go on as a stay across the
    // rebuild. One that is no longer active loses them, and no exit event follows.
    if (c->isActiveAndEnabled())
      PlaceCollider(*c);
    else
      DropPairsOf(c);
  }
  dirtyColliders_.clear();

  // 3. Bodies with new shapes or settings.
  for (size_t i = 0; i < toBuild_.size(); ++i) {
    Rigidbody* rb = toBuild_[i];
    rb->rt_.rebuild = false;
    if (rb->rt_.live) BuildBody(*rb);
  }
  toBuild_.clear();

  // Comes after the bodies, since constraints and vehicles need a btRigidBody that is in the
  // world. BuildBody() and RemoveBody() set jointsDirty_ so that this pass runs.
  UpdateAttachments();
  jointsDirty_ = false;
  for (btCollisionShape* s : graveyard_) delete s;
  graveyard_.clear();
  applying_ = false;
}

void PhysicsService::Sync() {
  // Goes first so that the push works on bodies and statics that are in place. Besides rescaled
  // objects, the push queues bodies whose child colliders moved against them, and these are
  // rebuilt before the step too.
  ApplyPending();
  PushTransforms();
  ApplyPending();  // scale changes found by the push
}

void PhysicsService::RemoveCollider(Collider& c) {
  auto& r = c.rt_;
  if (!r.inWorld) return;
  // Statics and body triggers own a collision object; a solid collider of a body has none and
  // exists only within the body's shape. Whether r.body is set tells which list r.index refers to:
  // triggers_ with a body, statics_ without.
  if (r.object) {
    world_->removeCollisionObject(r.object);
    if (r.body) {
      SwapRemove(triggers_, r.index, [](Collider* x, int i) { x->rt_.index = i; });
    } else if (r.index >= 0 && r.index < static_cast<int>(statics_.size())) {
      statics_[static_cast<size_t>(r.index)] = statics_.back();
      statics_[static_cast<size_t>(r.index)].collider->rt_.index = r.index;
      statics_.pop_back();
      r.index = -1;
    }
    delete r.object;
    r.object = nullptr;
  }
  if (Rigidbody* rb = r.body) {
    std::erase(rb->rt_.colliders, &c);
    // A body that is no longer live needs no rebuild, as RemoveBody() takes its shape off.
    if (rb->rt_.live) MarkRebuild(*rb);
  }
  r.body = nullptr;
  r.child = -1;
  r.inWorld = false;
  // The shape may still be a child of its old body until that is rebuilt.
  if (r.shape) graveyard_.push_back(r.shape);
  r.shape = nullptr;
}

void PhysicsService::PlaceCollider(Collider& c) {
  auto& r = c.rt_;
  glm::vec3 p, s;
  glm::quat q;
  WorldPose(*c.transform(), p, q, s);
  r.shape = c.MakeShape(s);
  if (!r.shape) return;  // nothing to collide with (an empty mesh)
  r.shape->setUserPointer(&c);
  r.scale = s;
  r.pos = p;
  r.rot = q;
  r.seen = SelfEqual(p, q, s) ? TransformCount() : 0;
  r.body = ResolveBody(c);
  r.inWorld = true;
  if (Rigidbody* rb = r.body) {
    auto& list = rb->rt_.colliders;
    list.insert(
        std::upper_bound(list.begin(), list.end(), &c,
                         [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); }),
        &c);
    MarkRebuild(*rb);
    if (c.isTrigger_) {
      r.object = new btCollisionObject();
      r.object->setCollisionShape(r.shape);
      r.object->setUserPointer(&c);
      r.object->setUserIndex(TagOf(*rb));
      r.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
      r.object->setActivationState(DISABLE_DEACTIVATION);
      r.object->setWorldTransform(ToBt(p + q * (s * c.center_), q));
      world_->addCollisionObject(r.object, kBodyTrigger, kMaskBodyTrigger);
      r.index = static_cast<int>(triggers_.size());
      triggers_.push_back(&c);
    }
    return;
  }
  r.object = new btCollisionObject();
  r.object->setCollisionShape(r.shape);
  r.object->setUserPointer(&c);
  r.object->setFriction(kFriction);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  r.object->setCollisionFlags(flags);
  r.object->setWorldTransform(ToBt(p + q * (s * c.center_), q));
  world_->addCollisionObject(r.object, c.isTrigger_ ? kStaticTrigger : kStatic,
                             c.isTrigger_ ? kMaskStaticTrigger : kMaskStatic);
  // A resting static is skipped by the per-step bounds update.
  r.object->setActivationState(ISLAND_SLEEPING);
  r.index = static_cast<int>(statics_.size());
  const bool turnFree = dynamic_cast<const SphereCollider*>(&c) && c.center_ == glm::vec3(0.0f);
  statics_.push_back({&c, c.transform(), {p, q, s}, TransformCount(), turnFree});
}

void PhysicsService::RebuildBodyShape(Rigidbody& rb) {
  ++bodyShapeBuilds_;
  auto& r = rb.rt_;
  std::vector<Collider*> solids;
  for (Collider* c : r.colliders) {
    glm::vec3 p, s;
    glm::quat q;
    WorldPose(*c->transform(), p, q, s);
    const glm::quat inv = glm::inverse(r.rot);
    c->rt_.relRot = inv * q;
    // World units relative to the body, which has no scale in Bullet. Unrotated, with the body at
    // x = 10 and a collider at x = 12 with center 0.5 and scale 2, the result is 12 + 1 - 10 = 3.
    c->rt_.relPos = inv * (p + q * (s * c->center_) - r.pos);
    c->rt_.pos = p;
    c->rt_.rot = q;
    const Transform* bodyTransform = &rb.gameObject()->transform();
    // Kept for PushTransforms(): this pose stays the same while the body carries its children and
    // changes when a child moves against the body.
    WorldPose(*c->transform(), c->rt_.inBodyPos, c->rt_.inBodyRot, c->rt_.inBodyScale, bodyTransform);
    // The scale kept is the one the collider was placed with.
    c->rt_.seen = SelfEqual(c->rt_.inBodyPos, c->rt_.inBodyRot, c->rt_.inBodyScale) && s == c->rt_.scale
                      ? TransformCount()
                      : 0;
    c->rt_.child = -1;
    if (!c->isTrigger_) solids.push_back(c);
  }
  // Deleting a compound leaves its child shapes alone; they belong to the colliders. BuildBody()
  // has taken the body out of the world by now.
  delete r.compound;
  r.compound = nullptr;
  btCollisionShape* shape = nullptr;
  // One solid collider lying exactly on the body's origin serves as the shape directly, without a
  // compound. Taking the absolute value of w accepts both q and -q, which are the same rotation.
  // Hits then carry no child to look up, so ColliderOf() uses the body's user pointer set below.
  const bool single = solids.size() == 1 && glm::length(solids[0]->rt_.relPos) < 1e-6f &&
                      std::fabs(std::fabs(solids[0]->rt_.relRot.w) - 1.0f) < 1e-6f;
  if (single) {
    shape = solids[0]->rt_.shape;
  } else if (!solids.empty()) {
    // The first argument switches on Bullet's bounds tree for the children; with 8 or fewer they
    // are tested one after another.
    auto* compound = new btCompoundShape(solids.size() > 8, static_cast<int>(solids.size()));
    for (Collider* c : solids) {
      c->rt_.child = compound->getNumChildShapes();
      compound->addChildShape(ToBt(c->rt_.relPos, c->rt_.relRot), c->rt_.shape);
    }
    r.compound = shape = compound;
  } else {
    // Bullet's addRigidBody() passes over a body without a shape, so a body with no solid
    // colliders gets an empty one and still moves.
    if (!r.empty) r.empty = new btEmptyShape();
    shape = r.empty;
  }
  r.body->setCollisionShape(shape);
  r.body->setUserPointer(solids.empty() ? nullptr : solids[0]);
}

void PhysicsService::BuildBody(Rigidbody& rb) {
  auto& r = rb.rt_;
  glm::vec3 p, s;
  glm::quat q;
  WorldPose(rb.gameObject()->transform(), p, q, s);
  r.pos = p;
  r.rot = q;
  r.scale = s;
  r.seen = SelfEqual(p, q, s) ? TransformCount() : 0;
  r.depth = Depth(rb.gameObject()->transform());
  const bool fresh = !r.inWorld;
  if (!r.body) {
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, nullptr);
    info.m_friction = kFriction;
    r.body = new btRigidBody(info);
    r.body->setUserIndex(TagOf(rb));
    r.body->setSleepingThresholds(0.1f, 0.1f);
  }
  btRigidBody* b = r.body;
  if (r.inWorld) world_->removeRigidBody(b);
  RebuildBodyShape(rb);
  const btTransform t = ToBt(p, q);
  b->setWorldTransform(t);
  b->setInterpolationWorldTransform(t);
  int flags = b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rb.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b->setCollisionFlags(flags);
  if (rb.isKinematic_) {
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b->forceActivationState(ACTIVE_TAG);
    b->setDeactivationTime(0);
    if (fresh) {
      b->setLinearVelocity(ToBt(r.velocity));
      b->setAngularVelocity(ToBt(r.angularVelocity));
    }
  }
  r.velocity = r.angularVelocity = glm::vec3(0.0f);
  ApplyBodySettings(rb);  // before adding: the world sorts bodies by their mass
  world_->addRigidBody(b, rb.isKinematic_ ? kKinematic : kDynamic,
                       rb.isKinematic_ ? kMaskKinematic : kMaskDynamic);
  if (fresh) {
    r.index = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    r.inWorld = true;
  }
  PlaceBodyTriggers(rb);
  jointsDirty_ = true;
}

void PhysicsService::ApplyBodySettings(Rigidbody& rb) {
  btRigidBody* b = rb.rt_.body;
  b->setDamping(0, 0);  // drag is ours, applied before each step
  if (rb.isKinematic_) {
    b->setMassProps(0, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    const btCollisionShape* s = b->getCollisionShape();
    if (s && s->getShapeType() != EMPTY_SHAPE_PROXYTYPE) s->calculateLocalInertia(rb.mass_, inertia);
    b->setMassProps(rb.mass_, inertia);
  }
  b->updateInertiaTensor();
  if (rb.useGravity_ && !rb.isKinematic_) {
    b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(ToBt(gravity_));
  } else {
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(btVector3(0, 0, 0));
  }
  const unsigned f = rb.constraints_;
  using C = RigidbodyConstraints;
  b->setLinearFactor(btVector3(f & C::FreezePositionX ? 0 : 1, f & C::FreezePositionY ? 0 : 1,
                               f & C::FreezePositionZ ? 0 : 1));
  b->setAngularFactor(btVector3(f & C::FreezeRotationX ? 0 : 1, f & C::FreezeRotationY ? 0 : 1,
                                f & C::FreezeRotationZ ? 0 : 1));
  if (rb.detection_ != CollisionDetectionMode::Discrete && b->getCollisionShape()) {
    // Sweep a sphere inside the body when it moves more than half its size.
    btVector3 lo, hi;
    b->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const float smallest = std::max(1e-3f, std::min(half.x(), std::min(half.y(), half.z())));
    b->setCcdMotionThreshold(smallest);
    b->setCcdSweptSphereRadius(0.9f * smallest);
  } else {
    b->setCcdMotionThreshold(0);
    b->setCcdSweptSphereRadius(0);
  }
}

void PhysicsService::RemoveBody(Rigidbody& rb) {
  auto& r = rb.rt_;
  // Constraints and vehicles point to the btRigidBody, so they go first. They stay registered, and
  // UpdateAttachments() makes them again if the body comes back.
  for (Joint* j : joints_)
    if (j->rt_.a == &rb || j->rt_.b == &rb) RemoveJoint(*j);
  for (WheelVehicle* v : vehicles_)
    if (v->rt_.body == &rb) RemoveVehicle(*v);
  if (r.inWorld) {
    world_->removeRigidBody(r.body);
    SwapRemove(bodies_, r.index, [](Rigidbody* x, int i) { x->rt_.index = i; });
    r.inWorld = false;
  }
  r.velocity = r.angularVelocity = glm::vec3(0.0f);
  // The btRigidBody itself is kept for BuildBody() to use again. Its shape is taken off because
  // the colliders' shapes go to the graveyard next.
  r.body->setCollisionShape(nullptr);
  // Works on a copy, as RemoveCollider() erases from r.colliders. Queueing each collider gives it
  // the chance to join another body or become static.
  for (Collider* c : std::vector<Collider*>(r.colliders)) {
    RemoveCollider(*c);
    Queue(*c);
  }
  r.colliders.clear();
  jointsDirty_ = true;
}

void PhysicsService::PlaceBodyTriggers(Rigidbody& rb) {
  // relPos already contains the scaled center, so body pose times relative pose is the trigger's
  // full transform. Solid colliders have no object and are skipped.
  const btTransform& t = rb.rt_.body->getWorldTransform();
  for (Collider* c : rb.rt_.colliders)
    if (c->rt_.object) {
      c->rt_.object->setWorldTransform(t * ToBt(c->rt_.relPos, c->rt_.relRot));
      world_->updateSingleAabb(c->rt_.object);
    }
}

// Game code may have moved anything since the last step: statics are moved,
// kinematic bodies get a target (they sweep there in the step), dynamic ones
// are placed. A pose is read again only where its transform or an ancestor
// changed since it was taken; reading it is what costs at many props.
void PhysicsService::PushTransforms() {
  const std::uint64_t now = TransformCount();
  if (!staticsCurrent_ || staticsCheckedAt_ != now) {
    bool current = true;
    for (StaticEntry& e : statics_) {
      if (e.transform->UnchangedSince(e.seen)) continue;
      if (e.turnFree) {
        // Only where the ball's centre stands, and its size, count.
        glm::vec3 pos, scale;
        WorldPlace(*e.transform, pos, scale);
        if (std::memcmp(&pos, &e.pose.pos, sizeof pos) == 0 &&
            std::memcmp(&scale, &e.pose.scale, sizeof scale) == 0) {
          e.seen = now;
          continue;
        }
      }
      Pose pose;
      WorldPose(*e.transform, pose.pos, pose.rot, pose.scale);
      // Bitwise: any change at all counts, and the compare stays branch-free.
      if (std::memcmp(&pose, &e.pose, sizeof(Pose)) == 0) {
        e.seen = now;
        continue;
      }
      Collider* c = e.collider;
      if (pose.scale != e.pose.scale) {
        Queue(*c);  // a new shape; looked at again until it has it
        current = false;
        continue;
      }
      e.pose = pose;
      e.seen = now;
      c->rt_.object->setWorldTransform(ToBt(pose.pos + pose.rot * (pose.scale * c->center_), pose.rot));
      world_->updateSingleAabb(c->rt_.object);
    }
    staticsCheckedAt_ = now;
    staticsCurrent_ = current;
  }
  for (Rigidbody* rb : bodies_) {
    auto& r = rb->rt_;
    btRigidBody* b = r.body;
    const Transform& tr = rb->gameObject()->transform();
    bool moved = false;
    if (!tr.UnchangedSince(r.seen)) {
      glm::vec3 p, s;
      glm::quat q;
      WorldPose(tr, p, q, s);
      if (s != r.scale) {
        Queue(*rb);
        continue;
      }
      if (p != r.pos || q != r.rot) {
        r.pos = p;
        r.rot = q;
        // A placed body (kinematic or not) arrives without sweeping.
        const btTransform t = ToBt(p, q);
        b->setWorldTransform(t);
        b->setInterpolationWorldTransform(t);
        if (!rb->isKinematic_) b->activate(true);
        moved = true;
      }
      r.seen = SelfEqual(r.pos, r.rot, r.scale) ? now : 0;
    }
    if (r.movePending || r.rotatePending) {
      btTransform t = b->getWorldTransform();
      if (r.movePending) t.setOrigin(ToBt(r.movePos));
      if (r.rotatePending) t.setRotation(ToBt(r.moveRot));
      b->setWorldTransform(t);
      if (!rb->isKinematic_) {
        b->setInterpolationWorldTransform(t);
        b->activate(true);
      }
      moved = true;
    }
    // Child colliders moved by game code against their body (an animated
    // limb) reshape it; the body carrying them along does not.
    for (Collider* c : r.colliders) {
      if (c->gameObject() == rb->gameObject() || c->transform()->UnchangedSince(c->rt_.seen, &tr)) continue;
      glm::vec3 cp, cs;
      glm::quat cq;
      WorldPose(*c->transform(), cp, cq, cs, &tr);
      if (cp != c->rt_.inBodyPos || cq != c->rt_.inBodyRot || cs != c->rt_.inBodyScale) {
        if (cs != c->rt_.inBodyScale)
          Queue(*c);  // a new shape
        else
          Queue(*rb);
        break;
      }
      c->rt_.seen = SelfEqual(cp, cq, cs) ? now : 0;
    }
    if (moved) {
      world_->updateSingleAabb(b);
      PlaceBodyTriggers(*rb);
    }
  }
}

void PhysicsService::ApplyForces() {
  const float dt = Time::kFixedStep;
  for (Rigidbody* rb : bodies_) {
    auto& r = rb->rt_;
    btRigidBody* b = r.body;
    if (rb->isKinematic_) {
      r.pending = false;
      r.stepVelocity = ToGlm(b->getLinearVelocity());
      r.stepActive = true;
      continue;
    }
    if (r.pending) {
      r.pending = false;
      // Bullet does not integrate a sleeping body, so it is woken before anything is applied.
      b->activate(true);
      // A velocity change is multiplied by the mass to become an impulse, and below an
      // acceleration becomes a force in the same way: at mass 2, a velocity change of 3 adds an
      // impulse of 6.
      b->applyCentralImpulse(ToBt(r.impulse + r.velocityChange * rb->mass_));
      b->applyCentralForce(ToBt(r.force + r.acceleration * rb->mass_));
      b->applyTorqueImpulse(ToBt(r.torqueImpulse));
      b->applyTorque(ToBt(r.torque));
      // Changes that ignore inertia go straight into the angular velocity. Bullet applies the
      // angular factor to torques but not to a velocity that is set, so it is multiplied in here
      // to keep frozen axes still.
      const btVector3 dw = ToBt(r.angularVelocityChange + r.angularAcceleration * dt) * b->getAngularFactor();
      b->setAngularVelocity(b->getAngularVelocity() + dw);
      r.force = r.acceleration = r.impulse = r.velocityChange = glm::vec3(0.0f);
      r.torque = r.angularAcceleration = r.torqueImpulse = r.angularVelocityChange = glm::vec3(0.0f);
    }
    r.stepActive = b->isActive();
    if (r.stepActive) {
      // Drag 2 with a step of 0.02 s would scale the velocity by 0.96. The clamp at 0 keeps a very
      // large drag from turning the motion around.
      if (rb->drag_ > 0) b->setLinearVelocity(b->getLinearVelocity() * std::max(0.0f, 1.0f - rb->drag_ * dt));
      if (rb->angularDrag_ > 0)
        b->setAngularVelocity(b->getAngularVelocity() * std::max(0.0f, 1.0f - rb->angularDrag_ * dt));
    }
    // Taken before the step, so that collision callbacks get the speed at which the objects met
    // and not what the solver left of it.
    r.stepVelocity = ToGlm(b->getLinearVelocity());
  }
}

void PhysicsService::WriteBack() {
  moved_.clear();
  // The start values only narrow when a body has moved. With all moved bodies at one depth the two
  // are equal and the sort is skipped.
  int minDepth = 1 << 30, maxDepth = -1;
  for (Rigidbody* rb : bodies_) {
    auto& r = rb->rt_;
    // A kinematic body is written back only if a move was asked for; otherwise its object already
    // has the pose. The pending flags are cleared after this, once the step has used them.
    const bool moving = rb->isKinematic_ ? (r.movePending || r.rotatePending) : r.stepActive;
    r.movePending = r.rotatePending = false;
    if (!moving) continue;
    moved_.push_back(rb);
    minDepth = std::min(minDepth, r.depth);
    maxDepth = std::max(maxDepth, r.depth);
  }
  // Parents first, so that a child body is placed under its parent's new pose.
  if (minDepth != maxDepth)
    std::stable_sort(moved_.begin(), moved_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->rt_.depth < b->rt_.depth; });
  for (Rigidbody* rb : moved_) {
    const btTransform& t = rb->rt_.body->getWorldTransform();
    Transform& tr = rb->gameObject()->transform();
    tr.SetPosition(ToGlm(t.getOrigin()));
    tr.SetRotation(ToGlm(t.getRotation()));
  }
  // A second loop, because writing one body can carry along others below it. The poses are read
  // back from the transforms instead of taken from Bullet: rounding on the way through local space
  // would otherwise look like a move to the next PushTransforms().
  for (Rigidbody* rb : moved_) {
    auto& r = rb->rt_;
    WorldPose(rb->gameObject()->transform(), r.pos, r.rot, r.scale);
    r.seen = SelfEqual(r.pos, r.rot, r.scale) ? TransformCount() : 0;
    PlaceBodyTriggers(*rb);
  }
}

// ------------------------------------------------------ joints, vehicles --

void PhysicsService::RemoveJoint(Joint& j) {
  if (!j.rt_.constraint) return;
  world_->removeConstraint(j.rt_.constraint);
  delete j.rt_.constraint;
  j.rt_.constraint = nullptr;
  j.rt_.a = j.rt_.b = nullptr;
}

void PhysicsService::RemoveVehicle(WheelVehicle& v) {
  if (!v.rt_.vehicle) return;
  world_->removeAction(v.rt_.vehicle);
  delete v.rt_.vehicle;
  delete v.rt_.raycaster;
  v.rt_.vehicle = nullptr;
  v.rt_.raycaster = nullptr;
  if (Rigidbody* rb = v.rt_.body; rb && rb->rt_.inWorld && !rb->isKinematic_)
    rb->rt_.body->forceActivationState(ACTIVE_TAG);
  v.rt_.body = nullptr;
}

void PhysicsService::UpdateAttachments() {
  if (!jointsDirty_) return;
  for (Joint* j : joints_) {
    Rigidbody* a = j->GetComponent<Rigidbody>();
    Rigidbody* b = j->connectedBody.get();
    const bool want =
        j->isActiveAndEnabled() && !j->rt_.broken && a && a->rt_.inWorld && a != b && (!b || b->rt_.inWorld);
    if (j->rt_.constraint && (!want || j->rt_.a != a || j->rt_.b != b)) RemoveJoint(*j);
    if (!want || j->rt_.constraint) continue;
    btTypedConstraint* c = j->Make(*a->rt_.body, b ? b->rt_.body : nullptr, *FixedBody());
    if (!c) continue;
    if (std::isfinite(j->breakForce)) c->setBreakingImpulseThreshold(j->breakForce * Time::kFixedStep);
    world_->addConstraint(c, !j->enableCollision);
    j->rt_.constraint = c;
    j->rt_.a = a;
    j->rt_.b = b;
  }
  for (WheelVehicle* v : vehicles_) {
    Rigidbody* rb = v->GetComponent<Rigidbody>();
    const bool want = v->isActiveAndEnabled() && rb && rb->rt_.inWorld && !rb->isKinematic_;
    if (v->rt_.vehicle && (!want || v->rt_.body != rb)) RemoveVehicle(*v);
    if (!want || v->rt_.vehicle) continue;
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = v->suspensionStiffness;
    tuning.m_suspensionCompression = v->suspensionCompression;
    tuning.m_suspensionDamping = v->suspensionDamping;
    tuning.m_frictionSlip = v->frictionSlip;
    tuning.m_maxSuspensionForce = 1e7f;
    tuning.m_maxSuspensionTravelCm = v->suspensionRestLength * 100.0f;
    auto* caster = new VehicleRaycaster(world_, rb->rt_.body, FixedBody());
    auto* car = new btRaycastVehicle(tuning, rb->rt_.body, caster);
    car->setCoordinateSystem(0, 1, 2);
    for (const WheelVehicle::Wheel& w : v->wheels) {
      btWheelInfo& info = car->addWheel(ToBt(w.position), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                        v->suspensionRestLength, v->wheelRadius, tuning, w.front);
      info.m_rollInfluence = v->rollInfluence;
    }
    rb->rt_.body->forceActivationState(DISABLE_DEACTIVATION);
    world_->addAction(car);
    v->rt_.vehicle = car;
    v->rt_.raycaster = caster;
    v->rt_.body = rb;
  }
}

void PhysicsService::DriveVehicles() {
  for (WheelVehicle* v : vehicles_) {
    btRaycastVehicle* car = v->rt_.vehicle;
    if (!car) continue;
    int driven = 0;
    for (const auto& w : v->wheels) driven += (w.front == v->frontWheelDrive) ? 1 : 0;
    const float force =
        driven ? v->throttle_ * v->motorTorque / (std::max(0.01f, v->wheelRadius) * driven) : 0.0f;
    const float steer = glm::radians(v->steering_ * v->maxSteerAngle);
    for (int i = 0; i < car->getNumWheels(); ++i) {
      const bool front = v->wheels[static_cast<size_t>(i)].front;
      car->setSteeringValue(front ? steer : 0.0f, i);
      car->applyEngineForce(front == v->frontWheelDrive ? force : 0.0f, i);
      float brake = v->footbrake_ * v->brakeTorque;
      if (!front) brake = std::max(brake, v->handbrake_ * v->handbrakeTorque);
      car->setBrake(brake, i);
    }
  }
}

// Runs after WriteBack(), so a wheel object parented to the car is placed once the car has its new
// pose and is not carried off again.
void PhysicsService::PlaceWheels() {
  for (WheelVehicle* v : vehicles_) {
    btRaycastVehicle* car = v->rt_.vehicle;
    if (!car) continue;
    for (int i = 0; i < car->getNumWheels(); ++i) {
      GameObject* visual = v->wheels[static_cast<size_t>(i)].visual.get();
      if (!visual) continue;
      car->updateWheelTransform(i, true);
      const btTransform& t = car->getWheelInfo(i).m_worldTransform;
      visual->transform().SetPosition(ToGlm(t.getOrigin()));
      visual->transform().SetRotation(ToGlm(t.getRotation()));
    }
  }
}

void PhysicsService::CheckJoints(Engine& engine) {
  // Goes by index, because the message below can run game code that adds joints to the list.
  for (size_t i = 0; i < joints_.size(); ++i) {
    Joint* j = joints_[i];
    // Bullet disables a constraint whose impulse passed the threshold; that is how a break shows.
    if (!j->rt_.constraint || j->rt_.constraint->isEnabled()) continue;
    RemoveJoint(*j);
    // Keeps UpdateAttachments() from making the joint again in case it runs before the component
    // is gone.
    j->rt_.broken = true;
    j->gameObject()->SendMessage("OnJointBreak", j->breakForce, false);
    engine.Destroy(j);
  }
}

// ----------------------------------------------------------------- step --

void PhysicsService::OnPhase(Phase phase, Engine& engine) {
  if (!adopted_) Adopt(engine);
  if (phase == Phase::PhysicsStep) {
    Sync();
    ApplyForces();
    DriveVehicles();
    // With 0 as the second argument Bullet takes one step of exactly the given time, without
    // saving up or interpolating a remainder.
    world_->stepSimulation(Time::kFixedStep, 0, Time::kFixedStep);
    ++steps_;
    WriteBack();
    PlaceWheels();
    CheckJoints(engine);
  } else if (phase == Phase::Contacts) {
    CollectContacts();
    Dispatch(engine);
    // Applies what the callbacks queued while dispatching_ held it back.
    ApplyPending();
  }
}

// ------------------------------------------------------------- contacts --

void PhysicsService::CollectContacts() {
  raw_.clear();
  next_.clear();
  nextPoints_.clear();
  btDispatcher* d = world_->getDispatcher();
  const int n = d->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
    const int np = m->getNumContacts();
    bool touching = false;
    for (int k = 0; k < np && !touching; ++k)
      touching = m->getContactPoint(k).getDistance() <= kContactDistance;
    if (!touching) continue;
    const btManifoldPoint& first = m->getContactPoint(0);
    Collider* c0 = ColliderOf(m->getBody0(), first.m_index0);
    Collider* c1 = ColliderOf(m->getBody1(), first.m_index1);
    if (!c0 || !c1) continue;
    GameObject* r0 = ReportObject(c0);
    GameObject* r1 = ReportObject(c1);
    if (Leaving(c0, r0) || Leaving(c1, r1)) continue;
    const std::int64_t id0 = r0->GetInstanceID(), id1 = r1->GetInstanceID();
    if (id0 == id1) continue;
    const bool swapped = id0 > id1;
    PairKey key{std::min(id0, id1), std::max(id0, id1), c0->isTrigger_ || c1->isTrigger_};
    raw_.push_back({key, swapped ? c1 : c0, swapped ? c0 : c1, m, swapped});
  }
  std::sort(raw_.begin(), raw_.end(), [](const Raw& x, const Raw& y) {
    if (x.key != y.key) return x.key < y.key;
    if (x.colA != y.colA) return x.colA->GetInstanceID() < y.colA->GetInstanceID();
    return x.colB->GetInstanceID() < y.colB->GetInstanceID();
  });
  for (size_t i = 0; i < raw_.size();) {
    const Raw& head = raw_[i];
    Pair p;
    p.key = head.key;
    p.colA = head.colA;
    p.colB = head.colB;
    p.objA = ReportObject(head.colA);
    p.objB = ReportObject(head.colB);
    p.firstPoint = static_cast<std::uint32_t>(nextPoints_.size());
    for (; i < raw_.size() && raw_[i].key == head.key; ++i) {
      if (head.key.trigger) continue;
      const auto* m = static_cast<const btPersistentManifold*>(raw_[i].manifold);
      for (int k = 0; k < m->getNumContacts(); ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        if (pt.getDistance() > kContactDistance) continue;
        // Bullet's normal points from body 1 to body 0; ours points to side A.
        const btVector3 normal = raw_[i].swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
        nextPoints_.push_back(
            {ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f), ToGlm(normal)});
      }
    }
    p.pointCount = static_cast<std::uint32_t>(nextPoints_.size()) - p.firstPoint;
    next_.push_back(p);
  }
}

void PhysicsService::Dispatch(Engine& engine) {
  // Enter, stay and exit in key order, from the last step's pairs and this one's.
  events_.clear();
  size_t i = 0, k = 0;
  constexpr std::uint32_t kOld = 1u << 31;
  // Merges two sorted lists: a key only in the old one is an exit, only in the new one an enter,
  // in both a stay. Old {A, B} and new {B, C} give exit A, stay B, enter C. The top bit of an
  // event's index marks the old list.
  while (i < pairs_.size() || k < next_.size()) {
    if (k == next_.size() || (i < pairs_.size() && pairs_[i].key < next_[k].key)) {
      const Pair& p = pairs_[i];
      // One that is being destroyed leaves without an exit.
      if (!Leaving(p.colA, p.objA) && !Leaving(p.colB, p.objB))
        events_.push_back({static_cast<std::uint32_t>(i) | kOld, Event::Exit});
      ++i;
    } else if (i == pairs_.size() || next_[k].key < pairs_[i].key) {
      events_.push_back({static_cast<std::uint32_t>(k++), Event::Enter});
    } else {
      events_.push_back({static_cast<std::uint32_t>(k++), Event::Stay});
      ++i;
    }
  }
  // Now old_ holds the last step's pairs for the exits, and pairs_ and points_ hold this step's.
  // The earlier points are not needed, since an exit carries no contacts.
  old_.swap(pairs_);
  pairs_.swap(next_);
  points_.swap(nextPoints_);
  if (events_.empty()) return;
  dispatching_ = true;
  for (const auto& [index, e] : events_) {
    const Pair& p = (index & kOld) ? old_[index & ~kOld] : pairs_[index];
    Deliver(engine, p, e, true);
    Deliver(engine, p, e, false);
  }
  dispatching_ = false;
}

void PhysicsService::Deliver(Engine& engine, const Pair& p, Event e, bool sideA) {
  GameObject* self = sideA ? p.objA : p.objB;
  GameObject* other = sideA ? p.objB : p.objA;
  Collider* selfCol = sideA ? p.colA : p.colB;
  Collider* otherCol = sideA ? p.colB : p.colA;
  auto each = [&](GameObject* obj, auto&& call) {
    if (obj->destroyMarked()) return;
    const auto& comps = obj->components();
    const size_t n = comps.size();  // a component added by a callback waits for the next step
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (!c->destroyMarked()) call(c);
    }
  };
  if (p.key.trigger) {
    const char* name = e == Event::Enter  ? "OnTriggerEnter"
                       : e == Event::Stay ? "OnTriggerStay"
                                          : "OnTriggerExit";
    auto call = [&](Component* c) {
      engine.Guard(c, name, [&] {
        if (e == Event::Enter)
          c->OnTriggerEnter(otherCol);
        else if (e == Event::Stay)
          c->OnTriggerStay(otherCol);
        else
          c->OnTriggerExit(otherCol);
      });
    };
    each(self, call);
    if (selfCol->isTrigger_ && selfCol->gameObject() != self) each(selfCol->gameObject(), call);
    return;
  }
  Collision& col = scratch_;
  col.gameObject = other;
  col.collider = otherCol;
  col.tag = other->tag();
  auto velocityOf = [](Collider* c) {
    Rigidbody* rb = c->attachedRigidbody();
    return rb && rb->rt_.inWorld ? rb->rt_.stepVelocity : glm::vec3(0.0f);
  };
  col.contacts.clear();
  if (e == Event::Exit) {
    col.relativeVelocity = glm::vec3(0.0f);
  } else {
    col.relativeVelocity = velocityOf(otherCol) - velocityOf(selfCol);
    for (std::uint32_t i = 0; i < p.pointCount; ++i) {
      ContactPoint cp = points_[p.firstPoint + i];
      if (!sideA) cp.normal = -cp.normal;
      col.contacts.push_back(cp);
    }
  }
  const char* name = e == Event::Enter  ? "OnCollisionEnter"
                     : e == Event::Stay ? "OnCollisionStay"
                                        : "OnCollisionExit";
  each(self, [&](Component* c) {
    engine.Guard(c, name, [&] {
      if (e == Event::Enter)
        c->OnCollisionEnter(col);
      else if (e == Event::Stay)
        c->OnCollisionStay(col);
      else
        c->OnCollisionExit(col);
    });
  });
}

// ------------------------------------------------------------- queries --

bool PhysicsService::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             RaycastHit& hit, unsigned layerMask, QueryTriggerInteraction triggers) {
  if (!dispatching_) ApplyPending();
  PushTransforms();
  world_->updateAabbs();
  const float len = glm::length(direction);
  if (len < 1e-9f || !(maxDistance > 0)) return false;
  const float dist = std::min(maxDistance, kMaxRayLength);
  const glm::vec3 dir = direction / len;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
  const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  RayCallback cb(from, to, layerMask, hitTriggers);
  RaySweep sweep(from, to, cb);
  world_->getBroadphase()->rayTest(from, to, sweep);
  if (!cb.hasHit() || !cb.collider) return false;
  Collider* c = cb.collider;
  hit.collider = c;
  hit.rigidbody = c->attachedRigidbody();
  hit.gameObject = c->gameObject();
  hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
  hit.name = c->gameObject()->name();
  hit.tag = c->gameObject()->tag();
  hit.point = ToGlm(cb.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * dist;
  return true;
}

bool PhysicsService::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, unsigned layerMask,
                             QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, hit, layerMask, triggers);
}

bool Raycast(Engine& engine, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             RaycastHit& hit, unsigned layerMask) {
  PhysicsService* s = engine.GetService<PhysicsService>();
  return s && s->Raycast(origin, direction, maxDistance, hit, layerMask);
}

bool RaycastFromScreen(Engine& engine, const glm::vec2& screenPoint, RaycastHit& hit, float maxDistance,
                       unsigned layerMask) {
  Camera* cam = Camera::main(engine);
  PhysicsService* s = engine.GetService<PhysicsService>();
  // Without a main camera or a service the call counts as a miss, and hit is left as it was.
  if (!cam || !s) return false;
  return s->Raycast(cam->ScreenPointToRay(screenPoint), maxDistance, hit, layerMask);
}

}  // namespace eng
