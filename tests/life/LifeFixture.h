#pragma once
// A bare level for the extras: the physics, tween and animation services, the
// level controller (free roam, so it plays from its first frame), the follow
// point "CamLookAt", and builders for a bystander, a traffic car, a goat body
// and the animals, each as small as the behaviour under test needs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/path/PathFollower.h"
#include "engine/path/TweenComponent.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ragdoll/Ragdoll.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenText.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "game/level/goat/CharacterController1.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/goat/GoatCollisionController.h"
#include "game/level/life/HumoidCollision.h"
#include "game/level/life/RagdollController.h"

namespace life_test {

using namespace eng;

class LifeTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 64.0;  // exact in binary

  LifeTest() {
    game::SetWorld(&engine);
    game::GlobalVariables::mGamePlayMode = game::eGAMEPLAY_MODE::FREE_ROAM;
    game::GlobalVariables::mGameTheme = game::eGAME_THEME::VILLAGE;
    game::CharacterController1::mb_EnemyHit = false;
    game::GameplayManager::m_iCurrentScore = 0;
    engine.prefs().SetInt("tutorialIndex", 1);
  }
  ~LifeTest() override {
    game::GlobalVariables::mGamePlayMode = game::eGAMEPLAY_MODE::TIMETRAIL;
    game::GlobalVariables::mGameTheme = game::eGAME_THEME::VILLAGE;
    game::CharacterController1::mb_EnemyHit = false;
    game::GameplayManager::m_iCurrentScore = 0;
    game::SetWorld(nullptr);
  }

  Engine engine;
  PhysicsService& physics = engine.AddService<PhysicsService>();
  TweenService& tweens = engine.AddService<TweenService>();
  AnimationService& anims = AnimationService::Of(engine);

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  bool Logged(const std::string& needle) { return engine.log().Contains(needle); }
  int CountLogged(const std::string& exact) { return static_cast<int>(engine.log().Count(exact)); }

  // The level controller, playing after its first frame.
  game::GameplayManager* Level() {
    auto* gm = engine.CreateObject("GameplayManager")->AddComponent<game::GameplayManager>();
    GameObject* score = engine.CreateObject("ScoreTemplate");
    score->AddComponent<TextMesh3D>();
    score->SetActive(false);
    gm->_3DScoringText = score;
    return gm;
  }

  GameObject* LookAt(glm::vec3 at) {
    GameObject* o = engine.CreateObject("CamLookAt");
    o->transform().SetPosition(at);
    return o;
  }

  GameObject* Ground() {
    GameObject* g = engine.CreateObject("Ground");
    g->SetTag("ground");
    g->transform().SetPosition({0, -0.5f, 0});
    g->transform().SetLocalScale({200, 1, 200});
    g->AddComponent<BoxCollider>();
    return g;
  }

  // The player's goat as the contact handler sees it: tag "GOAT", a body
  // without gravity, a box and the contact handler.
  GameObject* Goat(glm::vec3 at, glm::vec3 velocity = glm::vec3(0)) {
    GameObject* g = engine.CreateObject("Goat");
    g->SetTag("GOAT");
    g->transform().SetPosition(at);
    g->AddComponent<BoxCollider>()->SetSize({0.8f, 1.2f, 1.4f});
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    rb->SetMass(50.0f);
    rb->SetVelocity(velocity);
    g->AddComponent<game::GoatCollisionController>();
    return g;
  }

  struct Bystander {
    GameObject* root;
    game::RagdollController* ragdoll;
    game::HumoidCollision* humoid;
    Animator* animator;
    PathFollower* follower;
    TweenComponent* tween;
    std::vector<GameObject*> bones;
  };
  // A bystander standing at `at`: its route components are there but keep it
  // on the spot, so that only the tests move things.
  Bystander MakeBystander(glm::vec3 at, bool looseBones = false) {
    if (!TweenPath::Find(engine, "Stand")) {
      auto* path = engine.CreateObject("StandPath")->AddComponent<TweenPath>();
      path->pathName = "Stand";
      path->nodes = {at, at};
    }
    if (!blood) {
      blood = engine.CreateObject("Blood");
      blood->AddComponent<ParticleSystem>();
      engine.MarkTemplate(blood);
    }
    Bystander b{};
    b.root = engine.CreateObject("Bystander");
    b.root->SetTag("Character");
    b.root->transform().SetPosition(at);
    auto* capsule = b.root->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.35f);
    b.animator = b.root->AddComponent<Animator>();
    b.animator->SetController(WalkController());
    b.follower = b.root->AddComponent<PathFollower>();
    b.follower->waypoints = {at, at};
    b.tween = b.root->AddComponent<TweenComponent>();
    b.tween->pathName = "Stand";
    b.tween->args.loop = LoopType::PingPong;
    b.tween->args.moveToPath = false;
    RagdollSpec spec = HumanoidRagdoll();
    spec.kinematic = !looseBones;
    b.bones = BuildRagdoll(engine, *b.root, spec);
    b.ragdoll = b.root->AddComponent<game::RagdollController>();
    b.humoid = b.root->AddComponent<game::HumoidCollision>();
    b.humoid->BloodParticle = blood;
    return b;
  }
  GameObject* blood = nullptr;

  static std::shared_ptr<AnimatorController> WalkController() {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddParameter("IdleNumber", AnimatorParameterType::Int);
    ctl->AddState("Walk", 1.0f, true);
    return ctl;
  }
};

}  // namespace life_test
