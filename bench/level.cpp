// Cost of one frame of a village level (game + engine + physics): the level
// at its normal prop count and at 16 times as many props, at rest and with
// about 400 pieces of knocked props flying, beside a plain Bullet world that
// holds the same colliders and steps the same bodies with no game or engine
// code. Frames are 0.02 s, one physics step each, so the two compare step
// for step; the flying pieces are thrown up again every 100 frames.
//
// The extras: the village with no bystanders and traffic, with its own, and
// with 8 times as many, and the jungle likewise with its animals; the
// counters say how many extras the level holds and how many are awake (the
// others stand culled beyond 40 or 50 units of the follow point).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "game/level/life/CarAIMovementController.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/props/ObjectID.h"
#include "game/level/life/RagdollController.h"
#include "game/level/life/RoamAnim1.h"
#include "game/level/life/attackingAnimalScript.h"
#include "scenes/LevelScenes.h"

namespace {

constexpr double kFrame = 0.02;
constexpr int kFlyingPieces = 400;
constexpr int kRelaunchEvery = 100;
constexpr float kFriction = 0.7745967f;  // as the physics layer sets it (0.6 for a pair)

// A piece's throw: straight up and a little aside, from where it stood.
glm::vec3 Throw(size_t i, unsigned round) {
  const unsigned h = static_cast<unsigned>(i) * 2654435761u + round * 40503u;
  const float a = static_cast<float>(h % 628u) / 100.0f;
  return {std::cos(a) * 3.0f, 6.0f + static_cast<float>((h >> 10) % 5u), std::sin(a) * 3.0f};
}

struct Flyer {
  eng::GameObject* piece;
  glm::vec3 pos;
  glm::quat rot;
  float mass;
};

// ------------------------------------------------------------- the level --

struct LevelWorld {
  eng::Engine engine;
  std::vector<Flyer> flyers;

  LevelWorld(int scale, bool flying, int extras = 1, scenes::Theme theme = scenes::Theme::Village) {
    game::SetWorld(&engine);
    game::GlobalVariables::mGamePlayMode = game::eGAMEPLAY_MODE::FREE_ROAM;
    game::GlobalVariables::g_iCurrentGoatSelected = 1;
    engine.prefs().SetInt("tutorialIndex", 1);
    scenes::LevelOptions options{theme, scale};
    options.extrasScale = extras;
    engine.scenes().Register("Game", scenes::LevelBuilder(options));
    engine.LoadSceneNow("Game");
    for (int i = 0; i < 50; ++i) engine.Step(kFrame);  // woken, started, settled
    if (flying) Knock();
  }
  ~LevelWorld() { game::SetWorld(nullptr); }

  // Props, in build order after the crate ahead of the goat, until enough
  // pieces fly: each piece gets its kind's mass and a throw.
  void Knock() {
    const auto props = engine.FindObjectsOfType<game::ObjectID>();
    for (size_t p = 1; p < props.size() && static_cast<int>(flyers.size()) < kFlyingPieces; ++p)
      for (const auto& piece : props[p]->objChildren)
        flyers.push_back({piece.get(), piece->transform().position(), piece->transform().rotation(),
                          game::ObjectID::MassOfKind(props[p]->mObjectType)});
    for (Flyer& f : flyers) f.piece->AddComponent<eng::Rigidbody>()->SetMass(f.mass);
    Relaunch(0);
  }
  void Relaunch(unsigned round) {
    for (size_t i = 0; i < flyers.size(); ++i) {
      Flyer& f = flyers[i];
      f.piece->transform().SetPosition(f.pos + glm::vec3(0, 0.5f, 0));
      f.piece->transform().SetRotation(f.rot);
      auto* rb = f.piece->GetComponent<eng::Rigidbody>();
      rb->SetVelocity(Throw(i, round));
      rb->SetAngularVelocity({0, 0, 0});
    }
  }
  void Step() { engine.Step(kFrame); }
};

// ---------------------------------------------------------- plain Bullet --

// The level's colliders as plain Bullet objects: every box collider of the
// scene (static where it has no body), the goat and the car as plain dynamic
// boxes, the flying pieces as bodies thrown the same way.
struct PlainWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> pieces;
  std::vector<btTransform> starts;

  static btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
  static btTransform Pose(const eng::Transform& t, glm::vec3 centre) {
    const glm::quat q = t.rotation();
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(t.position() + q * (centre * t.lossyScale())));
  }

  PlainWorld(int scale, bool flying) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    LevelWorld level(scale, flying);  // the same scene, read once
    std::vector<const eng::GameObject*> flyers;
    for (const Flyer& f : level.flyers) flyers.push_back(f.piece);

    for (eng::BoxCollider* box : level.engine.FindObjectsOfType<eng::BoxCollider>()) {
      const eng::GameObject* obj = box->gameObject();
      const eng::Transform& t = obj->transform();
      shapes.push_back(std::make_unique<btBoxShape>(Bt(box->size() * t.lossyScale() * 0.5f)));
      btCollisionShape* shape = shapes.back().get();
      const bool flyer = std::find(flyers.begin(), flyers.end(), obj) != flyers.end();
      const eng::Rigidbody* rb = obj->GetComponent<eng::Rigidbody>();
      if (rb && rb->isKinematic() && !flyer) {  // a bystander's bone, an animal: moved by code only
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(Pose(t, box->center()));
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        o->setFriction(kFriction);
        world.addCollisionObject(o.get(), btBroadphaseProxy::KinematicFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(o));
        continue;
      }
      if (flyer || rb) {
        const float mass = rb ? rb->mass() : 1.0f;
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_friction = kFriction;
        auto b = std::make_unique<btRigidBody>(info);
        b->setWorldTransform(Pose(t, box->center()));
        b->setDamping(0, 0.05f);
        b->setSleepingThresholds(0.1f, 0.1f);
        if (rb && !flyer) b->setAngularFactor(0);  // the goat does not tip over
        world.addRigidBody(b.get());
        if (flyer) {
          pieces.push_back(b.get());
          starts.push_back(b->getWorldTransform());  // already raised for its throw
        }
        bodies.push_back(std::move(b));
        continue;
      }
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape);
      o->setWorldTransform(Pose(t, box->center()));
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      o->setFriction(kFriction);
      world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      o->setActivationState(ISLAND_SLEEPING);
      statics.push_back(std::move(o));
    }
    Relaunch(0);
    for (int i = 0; i < 50 && !flying; ++i) Step();
  }
  void Relaunch(unsigned round) {
    for (size_t i = 0; i < pieces.size(); ++i) {
      btRigidBody& b = *pieces[i];
      b.setWorldTransform(starts[i]);
      b.setInterpolationWorldTransform(starts[i]);
      b.setLinearVelocity(Bt(Throw(i, round)));
      b.setAngularVelocity(btVector3(0, 0, 0));
      b.activate(true);
    }
  }
  void Step() { world.stepSimulation(static_cast<btScalar>(kFrame), 0, static_cast<btScalar>(kFrame)); }
};

template <class World>
void Run(benchmark::State& state, bool flying) {
  const int scale = static_cast<int>(state.range(0));
  World w(scale, flying);
  unsigned round = 0;
  int frames = 0;
  for (auto _ : state) {
    if (flying && ++frames % kRelaunchEvery == 0) {
      state.PauseTiming();
      w.Relaunch(++round);
      state.ResumeTiming();
    }
    w.Step();
  }
  state.counters["scale"] = scale;
}

void BM_LevelAtRest(benchmark::State& s) { Run<LevelWorld>(s, false); }
void BM_PlainAtRest(benchmark::State& s) { Run<PlainWorld>(s, false); }
void BM_LevelFlying(benchmark::State& s) { Run<LevelWorld>(s, true); }
void BM_PlainFlying(benchmark::State& s) { Run<PlainWorld>(s, true); }

// A level with its extras x range(0) (0: none) in `theme`, the goat at rest.
void Extras(benchmark::State& state, scenes::Theme theme) {
  const int extras = static_cast<int>(state.range(0));
  LevelWorld w(1, false, extras, theme);
  for (auto _ : state) w.Step();
  int walking = 0, driving = 0;
  const auto walkers = w.engine.FindObjectsOfType<game::RagdollController>();
  const auto cars = w.engine.FindObjectsOfType<game::CarAIMovementController>();
  for (auto* b : walkers) walking += b->b_ISAniamting;
  for (auto* c : cars) driving += c->_isAnimating;
  state.counters["extras"] = extras;
  state.counters["bystanders"] = static_cast<double>(walkers.size());
  state.counters["walking"] = walking;
  state.counters["cars"] = static_cast<double>(cars.size());
  state.counters["driving"] = driving;
  state.counters["animals"] =
      static_cast<double>(w.engine.FindObjectsOfType<game::RoamAnim1>().size() +
                          w.engine.FindObjectsOfType<game::attackingAnimalScript>().size());
}
void BM_VillageExtras(benchmark::State& s) { Extras(s, scenes::Theme::Village); }
void BM_JungleExtras(benchmark::State& s) { Extras(s, scenes::Theme::Jungle); }

BENCHMARK(BM_VillageExtras)->Arg(0)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JungleExtras)->Arg(0)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelAtRest)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainAtRest)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFlying)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFlying)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
