// The endless run's costs: one frame of the run at full speed (runner, camera,
// director, coins, obstacles and two track groups), one leapfrog step of the
// director, 30 minutes of game time with the resident set size at its start
// and end, and a plain Bullet world with the same colliders stepping the same
// running body with no game or engine code. Frames are 0.02 s, one physics
// step each, so the run and plain Bullet compare step for step.
//
// The run is kept going: the runner is in power mode for good (obstacles
// pass, auto-jump markers jump the pits), a pilot tilts it into a lane clear
// of the crates and bars ahead, and any end is continued at once.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/core/World.h"
#include "game/endless/run/LoopTrackCs.h"
#include "game/endless/run/PlyerMStright.h"
#include "game/endless/track/cointRotation.h"
#include "game/endless/track/jumpingObject.h"
#include "scenes/Scenes.h"

namespace {

constexpr double kFrame = 0.02;

long RssKiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct RunWorld {
  eng::Engine engine;
  long continues = 0, frames = 0;
  std::vector<eng::Transform*> hazards;  // what power mode does not pass
  float lane = 0.0f;

  RunWorld() {
    game::SetWorld(&engine);
    scenes::RegisterAll(engine);
    engine.LoadSceneNow("EndlessRun");
    for (const char* tag : {"Wood", "SlideObstacle"})
      for (eng::GameObject* o : engine.FindGameObjectsWithTag(tag)) hazards.push_back(&o->transform());
    for (int i = 0; i < 100; ++i) Frame();  // woken, started, running
  }
  // The lane nearest the runner's with nothing in it for the next 250 units.
  void Steer(const glm::vec3& at) {
    float best = lane, bestCost = 1e9f;
    for (float x : {0.0f, -10.0f, 10.0f}) {
      bool clear = true;
      for (const eng::Transform* h : hazards) {
        const glm::vec3 p = h->position();
        if (p.z > at.z - 10.0f && p.z < at.z + 250.0f && std::abs(p.x - x) < 6.0f) clear = false;
      }
      const float cost = std::abs(x - lane) + std::abs(x - at.x) * 0.1f;
      if (clear && cost < bestCost) {
        best = x;
        bestCost = cost;
      }
    }
    if (best != lane || engine.input().acceleration().x * 54.0f != best) {
      lane = best;
      eng::InputEvent e{eng::InputEvent::Type::Tilt};
      e.vec = {lane / 54.0f, 0.0f, -1.0f};
      engine.input().Push(e);
    }
  }
  ~RunWorld() {
    game::SetWorld(nullptr);
    game::LoopTrackCs::isStart = true;
  }
  void Frame() {
    if (game::PlyerMStright* r = game::PlyerMStright::mee.get()) {
      r->GameTesting = true;
      if (++frames % 8 == 0) Steer(r->transform()->position());
      if (r->StopRun && !r->IsInvoking("levelFailPopup"))
        if (game::LoopTrackCs* d = game::LoopTrackCs::mee.get();
            d && d->saveMeGUI && d->saveMeGUI->activeSelf()) {
          game::PlyerMStright::totalKeysNSR = 10;
          d->saveMeContinue();
          ++continues;
        }
    }
    engine.Step(kFrame);
  }
  float z() const { return game::PlyerMStright::mee->transform()->position().z; }
};

void BM_RunFrame(benchmark::State& state) {
  RunWorld w;
  for (auto _ : state) w.Frame();
  state.counters["runner_z"] = w.z();
  state.counters["speed"] = game::PlyerMStright::mee->PlayerVelocity;
  auto* physics = w.engine.GetService<eng::PhysicsService>();
  state.counters["bodies"] = static_cast<double>(physics->bodyCount());
  state.counters["statics"] = static_cast<double>(physics->staticCount());
  state.counters["contact_pairs"] = static_cast<double>(physics->contactPairCount());
}

// The same frame with the coins' spin switched off: the share of the ~130
// coin triggers that turn (and so move in the physics world) every frame.
void BM_RunFrameCoinsStill(benchmark::State& state) {
  RunWorld w;
  for (game::cointRotation* c : w.engine.FindObjectsOfType<game::cointRotation>(true)) c->SetEnabled(false);
  for (auto _ : state) w.Frame();
}

void BM_LeapfrogStep(benchmark::State& state) {
  RunWorld w;
  game::LoopTrackCs* d = game::LoopTrackCs::mee.get();
  eng::Transform& runner = *game::PlyerMStright::mee->transform();
  long steps = 0;
  for (auto _ : state) {
    // Put the runner where the next step fires, then let the director step.
    state.PauseTiming();
    eng::GameObject* next = d->TrackGroup2[d->bool1 ? d->tnum1 : d->tnum0].get();
    const glm::vec3 p = runner.position();
    runner.SetPosition({p.x, p.y, next->transform().position().z - 150.0f});
    state.ResumeTiming();
    d->TrackStep();
    ++steps;
  }
  state.counters["speed"] = game::PlyerMStright::mee->PlayerVelocity;
}

void BM_ThirtyMinutes(benchmark::State& state) {
  for (auto _ : state) {
    RunWorld w;
    const long frames = 30L * 60L * 50L;  // 30 minutes of 0.02 s frames
    const long before = RssKiB();
    long atTenMinutes = 0;
    for (long i = 0; i < frames; ++i) {
      w.Frame();
      if (i == frames / 3) atTenMinutes = RssKiB();
    }
    state.counters["rss_start_KiB"] = static_cast<double>(before);
    state.counters["rss_10min_KiB"] = static_cast<double>(atTenMinutes);
    state.counters["rss_end_KiB"] = static_cast<double>(RssKiB());
    state.counters["runner_z"] = w.z();
    state.counters["continues"] = static_cast<double>(w.continues);
    state.counters["objects"] = static_cast<double>(w.engine.objects().size());
  }
}

// ------------------------------------------------------------ plain Bullet --

// Every box, ball and capsule collider of the run scene as a plain Bullet object
// (static, or a kinematic body where the run has one; triggers without
// contact response), the frogs as dynamic bodies leaping on their clock, and
// the runner as a dynamic box driven at the run's speed, with its gravity and
// its ground ray every step.
struct PlainWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> kinematics;
  std::unique_ptr<btRigidBody> runner;
  struct Frog {
    std::unique_ptr<btRigidBody> body;
    btTransform start;
    float side;
    long every;  // steps between leaps
  };
  std::vector<Frog> frogs;
  long steps = 0, grounded = 0;
  size_t bodies = 0;

  static btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }

  PlainWorld() {
    world.setGravity(btVector3(0, -250.0f, 0));
    world.setForceUpdateAllAabbs(false);
    RunWorld run;
    eng::GameObject* player = game::PlyerMStright::mee->gameObject();
    for (eng::Collider* box : run.engine.FindObjectsOfType<eng::Collider>()) {
      const eng::GameObject* obj = box->gameObject();
      const eng::Transform& t = obj->transform();
      const glm::vec3 s = glm::abs(t.lossyScale());
      if (auto* b = dynamic_cast<eng::BoxCollider*>(box))
        shapes.push_back(std::make_unique<btBoxShape>(Bt(b->size() * s * 0.5f)));
      else if (auto* ball = dynamic_cast<eng::SphereCollider*>(box))
        shapes.push_back(std::make_unique<btSphereShape>(ball->radius() * std::max(s.x, std::max(s.y, s.z))));
      else if (auto* cap = dynamic_cast<eng::CapsuleCollider*>(box); cap && cap->direction() == 2)
        shapes.push_back(std::make_unique<btCapsuleShapeZ>(
            cap->radius() * std::max(s.x, s.y), std::max(0.0f, cap->height() * s.z - 2.0f * cap->radius())));
      else
        continue;
      btCollisionShape* shape = shapes.back().get();
      const glm::quat q = t.rotation();
      const btTransform pose(btQuaternion(q.x, q.y, q.z, q.w),
                             Bt(t.position() + q * (box->center() * t.lossyScale())));
      if (obj == player) {
        btVector3 inertia(0, 0, 0);
        btRigidBody::btRigidBodyConstructionInfo info(20.0f, nullptr, shape, inertia);
        runner = std::make_unique<btRigidBody>(info);
        runner->setWorldTransform(pose);
        runner->setAngularFactor(0);
        runner->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(runner.get());
        ++bodies;
        continue;
      }
      if (const auto* leap = obj->GetComponent<game::jumpingObject>()) {
        // A frog: a dynamic body that leaps on its own clock.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, btVector3(0, 0, 0));
        frogs.push_back({std::make_unique<btRigidBody>(info), pose, leap->ToLeft ? -1.0f : 1.0f,
                         static_cast<long>(leap->delay / kFrame + 0.5)});
        frogs.back().body->setWorldTransform(pose);
        frogs.back().body->setAngularFactor(0);
        world.addRigidBody(frogs.back().body.get());
        ++bodies;
        continue;
      }
      if (obj->GetComponent<eng::Rigidbody>()) {
        // A kinematic body (an obstacle, a coin set's water check), as the run has it.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape, btVector3(0, 0, 0));
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(pose);
        int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        if (box->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body->setCollisionFlags(flags);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        kinematics.push_back(std::move(body));
        ++bodies;
        continue;
      }
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape);
      o->setWorldTransform(pose);
      int flags = btCollisionObject::CF_STATIC_OBJECT;
      if (box->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      o->setCollisionFlags(flags);
      o->setActivationState(ISLAND_SLEEPING);  // resting: skipped by the per-step bounds update
      world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      statics.push_back(std::move(o));
    }
  }
  ~PlainWorld() {
    for (auto& o : statics) world.removeCollisionObject(o.get());
    for (Frog& f : frogs) world.removeRigidBody(f.body.get());
    for (auto& b : kinematics) world.removeRigidBody(b.get());
    if (runner) world.removeRigidBody(runner.get());
  }
  void Step() {
    // The plain track does not leapfrog: the runner is taken back along it
    // instead, so that it keeps running on ground as in the run.
    // A pit drops it: it is put back on the road, as a continue would.
    btTransform pose = runner->getWorldTransform();
    btVector3 v = runner->getLinearVelocity();
    if (pose.getOrigin().z() > 4000.0f || pose.getOrigin().y() < -50.0f) {
      if (pose.getOrigin().z() > 4000.0f) pose.getOrigin().setZ(pose.getOrigin().z() - 3000.0f);
      if (pose.getOrigin().y() < -50.0f) {
        pose.getOrigin().setY(1.5f);
        v.setY(0.0f);
      }
      runner->setWorldTransform(pose);
    }
    runner->setLinearVelocity(btVector3(0, v.y(), 90.0f));
    for (Frog& f : frogs)
      if (steps % f.every == 0) {
        f.body->setWorldTransform(f.start);
        f.body->activate(true);
        f.body->setLinearVelocity(btVector3(20.0f * f.side, 48.0f, 0.0f));  // the leap's one-step force
      }
    ++steps;
    // The runner's ground ray, 4 down from its origin, as every frame of the run.
    const btVector3 from = runner->getWorldTransform().getOrigin(), to = from - btVector3(0, 4.0f, 0);
    btCollisionWorld::ClosestRayResultCallback ground(from, to);
    world.rayTest(from, to, ground);
    grounded += ground.hasHit();
    world.stepSimulation(static_cast<btScalar>(kFrame), 0, static_cast<btScalar>(kFrame));
  }
};

void BM_PlainBulletFrame(benchmark::State& state) {
  PlainWorld w;
  for (int i = 0; i < 100; ++i) w.Step();
  for (auto _ : state) w.Step();
  state.counters["bodies"] = static_cast<double>(w.bodies);
  state.counters["statics"] = static_cast<double>(w.statics.size());
  int touching = 0;
  for (int i = 0; i < w.dispatcher.getNumManifolds(); ++i)
    touching += w.dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
  state.counters["contact_pairs"] = touching;
  state.counters["grounded"] = static_cast<double>(w.grounded) / static_cast<double>(w.steps);
}

}  // namespace

BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrameCoinsStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBulletFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeapfrogStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThirtyMinutes)->Iterations(1)->Unit(benchmark::kSecond);
