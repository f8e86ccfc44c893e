// Cost of one fixed step: a level of N static boxes at rest, alone and with
// 400 pieces flying among them, through our layer (engine, components,
// contact dispatch) and through a plain Bullet world holding the same bodies
// with no engine code. The ratio of the two is the layer's overhead.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace {

constexpr int kPieces = 400;
// If it hits nothing, a piece thrown up at 4 from height 1.5 is down after about 1.1 s and one
// thrown at 12 from height 6 after about 2.9 s, so after 2 s some have landed and some can still
// be in the air.
constexpr int kRelaunchEvery = 100;  // steps (2 s): pieces are thrown up again
constexpr float kStep = 0.02f;
constexpr float kSpacing = 3.0f;
constexpr float kFriction = 0.7745967f;  // as the layer sets it (0.6 for a pair)

// The same level for both worlds.
struct Level {
  std::vector<btVector3> statics;
  float half = 0;  // half the side of the grid
  explicit Level(int n) {
    // The smallest square grid that holds n: 150 boxes give side 13 and half 19.5, 2400 give 49
    // and 73.5. The last rows may stay partly empty.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    half = side * kSpacing * 0.5f;
    // Filled row by row; y = 0.5 puts the bottom of a unit box at 0, level with the floor's top.
    for (int i = 0; i < n; ++i)
      statics.emplace_back((i % side) * kSpacing - half, 0.5f, (i / side) * kSpacing - half);
  }
};

struct Launch {
  btVector3 pos, vel;
};

std::vector<Launch> Launches(const Level& level, unsigned round) {
  std::mt19937 rng(1234 + round);
  std::uniform_real_distribution<float> xz(-level.half, level.half), up(4, 12), side(-4, 4), h(1.5f, 6);
  std::vector<Launch> out;
  for (int i = 0; i < kPieces; ++i)
    out.push_back({{xz(rng), h(rng), xz(rng)}, {side(rng), up(rng), side(rng)}});
  return out;
}

// ------------------------------------------------------------- plain Bullet --

struct PlainWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape staticShape{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape floorShape{btVector3(1, 0.5f, 1)};
  btBoxShape pieceShape{btVector3(0.15f, 0.15f, 0.15f)};
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> pieces;

  PlainWorld(const Level& level, bool flying) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    auto addStatic = [&](btCollisionShape* shape, const btVector3& at) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape);
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      o->setFriction(kFriction);
      world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      o->setActivationState(ISLAND_SLEEPING);
      statics.push_back(std::move(o));
    };
    for (const btVector3& p : level.statics) addStatic(&staticShape, p);
    if (!flying) return;
    floorShape.setImplicitShapeDimensions(
        btVector3(level.half + 20, 0.5f, level.half + 20) -
        btVector3(floorShape.getMargin(), floorShape.getMargin(), floorShape.getMargin()));
    addStatic(&floorShape, btVector3(0, -0.5f, 0));
    btVector3 inertia;
    pieceShape.calculateLocalInertia(1, inertia);
    for (const Launch& l : Launches(level, 0)) {
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &pieceShape, inertia);
      info.m_friction = kFriction;
      auto b = std::make_unique<btRigidBody>(info);
      b->setWorldTransform(btTransform(btQuaternion::getIdentity(), l.pos));
      b->setLinearVelocity(l.vel);
      b->setDamping(0, 0.05f);  // the layer's default angular drag
      b->setSleepingThresholds(0.1f, 0.1f);
      world.addRigidBody(b.get());
      pieces.push_back(std::move(b));
    }
  }
  void Relaunch(const Level& level, unsigned round) {
    const auto ls = Launches(level, round);
    for (size_t i = 0; i < pieces.size(); ++i) {
      btRigidBody& b = *pieces[i];
      const btTransform t(btQuaternion::getIdentity(), ls[i].pos);
      b.setWorldTransform(t);
      b.setInterpolationWorldTransform(t);
      b.setLinearVelocity(ls[i].vel);
      b.setAngularVelocity(btVector3(0, 0, 0));
      b.activate(true);
    }
  }
  void Step() { world.stepSimulation(kStep, 0, kStep); }
};

// ---------------------------------------------------------------- our layer --

struct EngineWorld {
  eng::Engine engine;
  eng::PhysicsService& physics = engine.AddService<eng::PhysicsService>();
  std::vector<eng::Rigidbody*> pieces;

  EngineWorld(const Level& level, bool flying) {
    // The builder holds level and flying by reference, so it may run only while this constructor
    // does; it also fills pieces, in the order of the launches that Relaunch relies on.
    engine.scenes().Register("level", [&](eng::Engine& e) {
      int i = 0;
      for (const btVector3& p : level.statics) {
        eng::GameObject* o = e.CreateObject("crate" + std::to_string(i++));
        o->transform().SetPosition({p.x(), p.y(), p.z()});
        o->AddComponent<eng::BoxCollider>();
      }
      if (!flying) return;
      eng::GameObject* floor = e.CreateObject("floor");
      floor->transform().SetPosition({0, -0.5f, 0});
      floor->AddComponent<eng::BoxCollider>()->SetSize({2 * level.half + 40, 1, 2 * level.half + 40});
      for (const Launch& l : Launches(level, 0)) {
        eng::GameObject* o = e.CreateObject("piece");
        o->transform().SetPosition({l.pos.x(), l.pos.y(), l.pos.z()});
        // Full edge lengths here, half lengths in Bullet: 0.3 is the 0.15 of PlainWorld.
        o->AddComponent<eng::BoxCollider>()->SetSize(glm::vec3(0.3f));
        auto* rb = o->AddComponent<eng::Rigidbody>();
        rb->SetVelocity({l.vel.x(), l.vel.y(), l.vel.z()});
        pieces.push_back(rb);
      }
    });
    engine.LoadSceneNow("level");
    engine.Step(kStep);  // everything enters the world
  }
  void Relaunch(const Level& level, unsigned round) {
    const auto ls = Launches(level, round);
    for (size_t i = 0; i < pieces.size(); ++i) {
      pieces[i]->transform()->SetPosition({ls[i].pos.x(), ls[i].pos.y(), ls[i].pos.z()});
      pieces[i]->transform()->SetRotation(glm::quat(1, 0, 0, 0));
      pieces[i]->SetVelocity({ls[i].vel.x(), ls[i].vel.y(), ls[i].vel.z()});
      pieces[i]->SetAngularVelocity({0, 0, 0});
    }
  }
  void Step() { engine.Step(kStep); }
};

template <class World>
void Run(benchmark::State& state, bool flying) {
  const Level level(static_cast<int>(state.range(0)));
  World w(level, flying);
  unsigned round = 0;
  int steps = 0;
  for (auto _ : state) {
    // At rest the steps are not even counted. The throw made in the constructor is round 0 and
    // gets 99 steps; round 1 comes just before step 100, and later rounds follow every 100 steps,
    // outside the timing.
    if (flying && ++steps % kRelaunchEvery == 0) {
      state.PauseTiming();
      w.Relaunch(level, ++round);
      state.ResumeTiming();
    }
    w.Step();
  }
  state.counters["statics"] = static_cast<double>(level.statics.size());
  state.counters["pieces"] = flying ? kPieces : 0;
}

void BM_PlainStatic(benchmark::State& s) { Run<PlainWorld>(s, false); }
void BM_LayerStatic(benchmark::State& s) { Run<EngineWorld>(s, false); }
void BM_PlainFlying(benchmark::State& s) { Run<PlainWorld>(s, true); }
void BM_LayerFlying(benchmark::State& s) { Run<EngineWorld>(s, true); }

BENCHMARK(BM_PlainStatic)->Arg(150)->Arg(2400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerStatic)->Arg(150)->Arg(2400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFlying)->Arg(150)->Arg(2400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerFlying)->Arg(150)->Arg(2400)->Unit(benchmark::kMicrosecond);

}  // namespace
