// The enemy goat: its idle cycle (which clip, how long) and the ram that ends
// it (limp bones pushed by ten times the force, no points).
#include "engine/core/Random.h"
#include "game/level/goat/CarCollisionHandler.h"
#include "game/level/life/EnemyGoatCharacter.h"
#include "tests/life/LifeFixture.h"

namespace life_test {
namespace {

using game::EnemyGoatCharacter;

class EnemyGoatTest : public LifeTest {
 protected:
  struct Enemy {
    GameObject* root;
    EnemyGoatCharacter* goat;
    Animation* player;
    std::vector<GameObject*> bones;
  };
  // Every idle clip lasts 1.15 s, so the cycle draws again every second.
  Enemy MakeEnemy() {
    Enemy e{};
    e.root = engine.CreateObject("EnemyGoat");
    e.root->SetTag("EnemyGoat");
    e.root->transform().SetPosition({0, 0, 10});
    auto* box = e.root->AddComponent<BoxCollider>();
    box->SetSize({0.6f, 1.2f, 1.4f});
    box->SetCenter({0, 0.7f, 0});
    e.player = e.root->AddComponent<Animation>();
    e.goat = e.root->AddComponent<EnemyGoatCharacter>();
    e.goat->m_Animtion = e.player;
    e.goat->_boxCollider = box;
    auto clip = [](const char* n, float len = 1.15f) { return AnimationClip::Make(n, len, WrapMode::Loop); };
    e.goat->idleAnimation1 = clip("idle1");
    e.goat->idleAnimation2 = clip("idle2");
    e.goat->idleAnimation3 = clip("idle3");
    e.goat->idleAnimation4 = clip("idle4");
    e.goat->idleAnimation5 = clip("idle5");
    e.goat->eatAnimtion = clip("eat");
    e.goat->roarAniamtion = clip("roar");
    e.goat->deathAniamtion = clip("death");
    e.goat->mf_Idle1Speed = 1.1f;
    e.goat->mf_Idle2Speed = 1.2f;
    e.goat->mf_EatSpeed = 0.5f;
    e.goat->mf_RoarSpeed = 0.75f;
    e.goat->mf_Idle3Speed = 1.3f;
    e.goat->mf_Idle4Speed = 1.4f;
    e.goat->mf_Idle5Speed = 1.5f;
    RagdollSpec spec = QuadrupedRagdoll();
    spec.kinematic = false;  // the goat's start makes them follow
    e.bones = BuildRagdoll(engine, *e.root, spec);
    return e;
  }
  static bool BonesKinematic(const Enemy& e, bool kinematic) {
    for (GameObject* b : e.bones)
      if (b->GetComponent<Rigidbody>()->isKinematic() != kinematic) return false;
    return true;
  }
};

// Draw n of the idle cycle: 0 idle1, 1 idle2, 2 eat, 3 roar, 4 idle3, 5 idle4, 6 idle5.
const char* kDraw[7] = {"idle1", "idle2", "eat", "roar", "idle3", "idle4", "idle5"};
const float kSpeed[7] = {1.1f, 1.2f, 0.5f, 0.75f, 1.3f, 1.4f, 1.5f};

TEST_F(EnemyGoatTest, IdlesThroughRandomClipsEachUntil015SBeforeItsEnd) {
  Enemy e = MakeEnemy();
  Random predict = engine.random();  // nothing else draws in this scene
  Frames(1);
  EXPECT_TRUE(BonesKinematic(e, true));
  for (int step = 0; step < 8; ++step) {
    const int n = predict.Range(0, 7);
    EXPECT_EQ(e.goat->currentIdle(), kDraw[n]) << "step " << step;
    ASSERT_NE(e.player->state(kDraw[n]), nullptr);
    EXPECT_FLOAT_EQ(e.player->state(kDraw[n])->speed, kSpeed[n]);
    EXPECT_TRUE(e.player->IsPlaying(kDraw[n]));
    // The next draw comes 1.15 - 0.15 = 1 s later, not before.
    Frames(63);
    Random probe = engine.random(), expected = predict;
    EXPECT_EQ(probe.Next(), expected.Next()) << "drew early at step " << step;
    Frames(1);
  }
}

TEST_F(EnemyGoatTest, TheDeathClipIsNeverDrawn) {
  Enemy e = MakeEnemy();
  for (int i = 0; i < 200; ++i) {
    Frames(64);
    ASSERT_NE(e.goat->currentIdle(), "death");
    ASSERT_FALSE(e.player->IsPlaying("death"));
  }
}

TEST_F(EnemyGoatTest, ARamWhileCrossFadingEndsTheCycleAndThrowsTheBones) {
  Enemy e = MakeEnemy();
  Frames(6);  // inside the first 0.25 s cross-fade
  const std::string first = e.goat->currentIdle();
  Random before = engine.random();
  e.goat->OnCollidedWithPlayer({0, 0, -1});
  Ref<Animation> player = e.player;
  Frames(1);
  EXPECT_TRUE(e.goat->mb_IsCollided);
  EXPECT_FALSE(player);  // the clip player is gone: nothing more plays
  EXPECT_FALSE(e.goat->_boxCollider->enabled());
  EXPECT_TRUE(BonesKinematic(e, false));
  // Each bone got an impulse of 10 along -z; the joints only share it out.
  float momentum = 0.0f;
  for (GameObject* b : e.bones) {
    const auto* rb = b->GetComponent<Rigidbody>();
    momentum += rb->mass() * rb->velocity().z;
  }
  EXPECT_NEAR(momentum, -10.0f * static_cast<float>(e.bones.size()), 0.5f);
  Seconds(3.0);
  Random after = engine.random();
  EXPECT_EQ(after.Next(), before.Next());  // no further idle draws
  EXPECT_EQ(e.goat->currentIdle(), first);
  EXPECT_EQ(game::GameplayManager::m_iCurrentScore, 0);
  EXPECT_TRUE(e.root->activeInHierarchy());  // it stays in the level
}

TEST_F(EnemyGoatTest, TheGoatRamsItAlongTheReverseOfItsOwnVelocity) {
  Enemy e = MakeEnemy();
  GameObject* goat = Goat({0, 0.7f, 0}, {3, 0, 4});
  Frames(1);
  goat->GetComponent<Rigidbody>()->SetVelocity({3, 0, 4});
  Collision c;
  c.gameObject = e.root;
  c.tag = "EnemyGoat";
  goat->GetComponent<game::GoatCollisionController>()->OnCollisionEnter(c);
  Frames(1);
  ASSERT_TRUE(e.goat->mb_IsCollided);
  const glm::vec3 v = e.bones[0]->GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(v.x / v.z, 0.75f, 0.02f);
  EXPECT_LT(v.z, 0.0f);
}

TEST_F(EnemyGoatTest, TheVehicleIgnoresAnEnemyGoatAlreadyKnocked) {
  Enemy e = MakeEnemy();
  GameObject* car = engine.CreateObject("Car");
  car->AddComponent<Rigidbody>();
  auto* handler = car->AddComponent<game::CarCollisionHandler>();
  Frames(1);
  e.goat->mb_IsCollided = true;
  Collision c;
  c.gameObject = e.root;
  c.tag = "EnemyGoat";
  handler->OnCollisionEnter(c);
  Frames(1);
  EXPECT_TRUE(e.goat->_boxCollider->enabled());
  EXPECT_TRUE(e.player->isPlaying());
  e.goat->mb_IsCollided = false;
  handler->OnCollisionEnter(c);
  Frames(1);
  EXPECT_FALSE(e.goat->_boxCollider->enabled());
}

}  // namespace
}  // namespace life_test
