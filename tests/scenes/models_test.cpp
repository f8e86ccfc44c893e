// The bodies the game shows: the clips under the game's names pose the
// parts a player expects them to move, in every level the models walk and
// idle without a missing part while the physics bones stay where they were
// built, a bystander gone limp keeps its limbs on its bones, and the horse
// with rider and the goat runner play their clips.
#include "scenes/Models.h"

#include <cmath>
#include <functional>

#include "SceneFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "game/level/goat/CharacterController1.h"
#include "game/level/life/RagdollController.h"

namespace {

using game::eGAMEPLAY_MODE;

// How far (degrees) a part's local rotation is from rest.
float Turned(const eng::GameObject* o) {
  const glm::quat q = o->transform().localRotation();
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w))));
}

eng::GameObject* Part(eng::GameObject* root, const std::string& name) {
  eng::GameObject* o = eng::FindPart(*root, name);
  EXPECT_NE(o, nullptr) << name;
  return o;
}

class ModelsTest : public SceneTest {};

// Each clip name the game plays on a goat moves what it says: a leg for a
// gait, the neck for a butt or a meal, the whole body for a jump or a fall.
TEST_F(ModelsTest, TheGoatsClipsMoveThePartsTheirNamesPromise) {
  struct Case {
    const char* clip;
    float length;
    eng::WrapMode mode;
    float at;  // seconds in
    std::function<bool(eng::GameObject* model)> posed;
    const char* what;
  };
  auto turned = [](const char* part, float atLeast) {
    return [=](eng::GameObject* m) { return Turned(eng::FindPart(*m, part)) >= atLeast; };
  };
  auto spine = [](eng::GameObject* m) { return eng::FindPart(*m, "Spine")->transform().localPosition(); };
  const Case cases[] = {
      {"horse_walk", 1.0f, eng::WrapMode::Loop, 0.25f, turned("FrontLegL", 15), "a leg swings"},
      {"horse_trot", 0.6f, eng::WrapMode::Loop, 0.15f, turned("HindLegR", 25), "a hind leg swings further"},
      {"WalkBack", 1.0f, eng::WrapMode::Loop, 0.25f, turned("FrontLegL", 12), "a leg swings"},
      {"ButtingHead", 0.6f, eng::WrapMode::Once, 0.18f, turned("Neck", 40), "the head goes down"},
      {"horse_eat", 3.0f, eng::WrapMode::Loop, 1.5f, turned("Neck", 60), "the head is down at the grass"},
      {"horse_idle3", 3.0f, eng::WrapMode::Loop, 1.5f, turned("Neck", 50), "the head turns back to lick"},
      {"horse_idle1", 2.0f, eng::WrapMode::Loop, 0.2f, turned("Tail", 10), "the tail wags"},
      {"horse_jump", 0.8f, eng::WrapMode::Once, 0.36f, [&](eng::GameObject* m) { return spine(m).y > 0.3f; },
       "the body leaves the ground"},
      {"Horse2Die", 1.5f, eng::WrapMode::ClampForever, 3.0f, turned("Spine", 80),
       "the goat lies on its side"},
  };
  const scenes::BeastShape shape = scenes::ShapeOf(scenes::Beast::Goat);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    eng::GameObject* root = engine.CreateObject(std::string("Goat ") + c.clip);
    scenes::BuildBeast(engine, root, scenes::Beast::Goat, shape, {});
    auto* anim = root->AddComponent<eng::Animation>();
    anim->AddClip(scenes::BeastClip(c.clip, c.length, c.mode, shape));
    ASSERT_TRUE(anim->Play(c.clip));
    Frames(1);
    EXPECT_FALSE(c.posed(root)) << "already at the start: " << c.what;
    Seconds(c.at);
    EXPECT_TRUE(c.posed(root)) << c.what;
  }
  // A name the game never plays idles instead of failing.
  EXPECT_FALSE(scenes::BeastClip("no such clip", 1.0f, eng::WrapMode::Loop, shape)->curves.empty());
  EXPECT_EQ(FaultLines(), std::vector<std::string>{});
}

TEST_F(ModelsTest, InEveryLevelTheModelsMoveButTheirBonesStayAsBuilt) {
  for (const char* scene : {"Village_Theme", "Game", "Jungle_Theme", "GameJungle"}) {
    SCOPED_TRACE(scene);
    const bool village = std::string(scene) == "Village_Theme" || std::string(scene) == "Game";
    engine.log().Clear();
    EnterLevel(scene, eGAMEPLAY_MODE::FREE_ROAM);
    Frames(1);
    // Every rigid body below a figure (the bones, the animals' bodies) as built.
    struct Pose {
      eng::Transform* t;
      glm::vec3 p;
      glm::quat q;
      glm::vec3 s;
    };
    std::vector<Pose> bones;
    for (eng::Rigidbody* rb : engine.FindObjectsOfType<eng::Rigidbody>())
      if (rb->transform()->parent() && rb->isKinematic()) {
        eng::Transform* t = rb->transform();
        bones.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
      }
    EXPECT_EQ(bones.empty(), !village) << "the village's figures have bones";
    // The animals' parts (the jungle's), by the clip players that pose them.
    std::vector<eng::GameObject*> tails;
    for (eng::Animation* a : engine.FindObjectsOfType<eng::Animation>())
      if (eng::GameObject* t = eng::FindPart(*a->gameObject(), "Tail")) tails.push_back(t);
    ASSERT_FALSE(tails.empty());

    auto* goat = game::CharacterController1::Instance();
    ASSERT_NE(goat, nullptr);
    eng::GameObject* leg = Part(goat->gameObject(), "FrontLegL");
    ASSERT_NE(leg, nullptr);
    Axis("Vertical", 0.3f);
    float most = 0, wag = 0;
    for (int i = 0; i < 64; ++i) {
      Frames(1);
      most = std::max(most, Turned(leg));
      for (eng::GameObject* t : tails) wag = std::max(wag, Turned(t));
    }
    Axis("Vertical", 0.0f);
    EXPECT_GT(most, 15.0f) << "the goat's legs walk";
    EXPECT_GT(wag, 5.0f) << "the tails wag";
    Seconds(2.0);

    for (const Pose& b : bones) {
      if (!b.t->gameObject()->activeInHierarchy()) continue;
      auto* rb = b.t->gameObject()->GetComponent<eng::Rigidbody>();
      if (!rb || !rb->isKinematic()) continue;  // knocked loose by the goat
      if (b.t->parent() && b.t->parent()->gameObject()->GetComponent<game::RagdollController>() == nullptr &&
          b.t->parent()->gameObject()->tag() != "EnemyGoat")
        continue;  // only the figures' bones are checked
      EXPECT_EQ(b.t->localPosition(), b.p) << b.t->gameObject()->name();
      EXPECT_EQ(b.t->localRotation(), b.q) << b.t->gameObject()->name();
      EXPECT_EQ(b.t->localScale(), b.s) << b.t->gameObject()->name();
    }
    EXPECT_EQ(FaultLines(), std::vector<std::string>{});
  }
}

TEST_F(ModelsTest, AWalkingBystanderGoneLimpKeepsItsLimbsOnItsBones) {
  EnterLevel("Game", eGAMEPLAY_MODE::FREE_ROAM);
  Seconds(1.0);
  eng::GameObject* person = engine.Find("Bystander1");
  ASSERT_NE(person, nullptr);
  ASSERT_TRUE(person->GetComponent<eng::Animator>()->isActiveAndEnabled()) << "near the goat it walks";
  eng::GameObject* thighPose = Part(person, "ThighLPose");
  ASSERT_NE(thighPose, nullptr);
  EXPECT_GT(Turned(thighPose), 1.0f) << "mid-stride";

  person->GetComponent<game::RagdollController>()->EnableRagdoll();
  eng::GameObject* chest = person->transform().Find("Chest")->gameObject();
  chest->GetComponent<eng::Rigidbody>()->AddForce({0, 0, 400}, eng::ForceMode::Impulse);
  const glm::vec3 before = chest->transform().position();
  Seconds(1.0);
  EXPECT_GT(glm::distance(chest->transform().position(), before), 0.3f) << "the body was thrown";

  const eng::RagdollSpec spec = eng::HumanoidRagdoll(1.75f);
  for (const eng::RagdollBone& b : spec.bones) {
    SCOPED_TRACE(b.name);
    eng::GameObject* bone = person->transform().Find(b.name)->gameObject();
    eng::GameObject* pose = Part(person, b.name + "Pose");
    ASSERT_NE(pose, nullptr);
    EXPECT_TRUE(pose->transform().IsChildOf(&bone->transform()));
    // At rest on the bone: at its joint, turned as the bone is.
    const glm::vec3 joint = b.parent < 0 ? b.position : b.jointPoint;
    const glm::vec3 want = bone->transform().TransformPoint((joint - b.position) / b.size);
    EXPECT_LT(glm::distance(pose->transform().position(), want), 1e-3f);
    EXPECT_GT(std::abs(glm::dot(pose->transform().rotation(), bone->transform().rotation())), 0.9999f);
  }
  EXPECT_EQ(FaultLines(), std::vector<std::string>{});
}

TEST_F(ModelsTest, TheHorseWithRiderAndTheGoatRunnerPlayTheirClips) {
  eng::GameObject* horse = scenes::BuildHorseWithRider(engine, "Horse", {0, 0, 0}, 1);
  eng::GameObject* runner = scenes::BuildGoatRunner(engine, "Runner", {4, 0, 0}, 3);
  auto* horseClips = horse->GetComponent<eng::Animation>();
  auto* runnerClips = runner->GetComponent<eng::Animation>();
  ASSERT_NE(horseClips, nullptr);
  ASSERT_NE(runnerClips, nullptr);
  for (const char* c : {scenes::RunClips::kIdle, scenes::RunClips::kWalk, scenes::RunClips::kTrot,
                        scenes::RunClips::kRun, scenes::RunClips::kJump, scenes::RunClips::kCollapse}) {
    EXPECT_NE(horseClips->state(c), nullptr) << c;
    EXPECT_NE(runnerClips->state(c), nullptr) << c;
  }
  Frames(2);
  EXPECT_TRUE(horseClips->IsPlaying(scenes::RunClips::kIdle));
  EXPECT_TRUE(runnerClips->IsPlaying(scenes::RunClips::kRun));
  // The rider sits: thighs forward whatever the horse does.
  eng::GameObject* thigh = Part(horse, "ThighLPose");
  ASSERT_NE(thigh, nullptr);
  EXPECT_GT(Turned(thigh), 60.0f);

  ASSERT_TRUE(horseClips->CrossFade(scenes::RunClips::kRun, 0.2f));
  float horseLeg = 0, runnerLeg = 0;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    horseLeg = std::max(horseLeg, Turned(Part(horse, "FrontLegL")));
    runnerLeg = std::max(runnerLeg, Turned(Part(runner, "HindLegR")));
  }
  EXPECT_GT(horseLeg, 30.0f);
  EXPECT_GT(runnerLeg, 30.0f);
  EXPECT_GT(Turned(thigh), 60.0f);

  ASSERT_TRUE(runnerClips->Play(scenes::RunClips::kCollapse));
  Seconds(2.0);
  EXPECT_GT(Turned(Part(runner, "Spine")), 80.0f);
  EXPECT_EQ(FaultLines(), std::vector<std::string>{});
}

}  // namespace
