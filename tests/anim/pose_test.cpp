// Clips that pose: keyframe sampling (linear and eased keys, the ends), the
// clip player posing parts below its object as its clips wrap, cross-fades
// blending two poses by weight, the state machine blending two states'
// motions over a transition, and parts going back to their rest pose.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "anim_fixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

using namespace eng;
using namespace animtest;

namespace {

constexpr PoseProperty kPos = PoseProperty::Position;
constexpr PoseProperty kRot = PoseProperty::Rotation;
constexpr PoseProperty kScale = PoseProperty::Scale;

// The yaw (degrees about +y) of a rotation that only turns about +y.
float Yaw(const glm::quat& q) { return glm::degrees(2.0f * std::atan2(q.y, q.w)); }

TEST(PoseCurveTest, SamplesBetweenAndBeyondItsKeys) {
  AnimationClip clip;
  // Keys added out of order land in time order.
  clip.Key("Leg", kPos, 1.0f, {10, 0, 0}, KeyEase::EaseInOut);
  clip.Key("Leg", kPos, 0.0f, {0, 0, 0});
  clip.Key("Leg", kPos, 2.0f, {20, 4, 0});
  clip.Key("Leg", kRot, 0.0f, {0, 0, 0});
  ASSERT_EQ(clip.curves.size(), 2u);
  const PoseCurve& c = clip.curves[0];
  ASSERT_EQ(c.keys.size(), 3u);
  struct Case {
    double t;
    glm::vec3 want;
  };
  const Case cases[] = {
      {-1.0, {0, 0, 0}},  // before the first key: the first key
      {0.0, {0, 0, 0}},
      {0.25, {2.5f, 0, 0}},           // linear stretch
      {1.0, {10, 0, 0}},              // on a key
      {1.25, {11.5625f, 0.625f, 0}},  // eased stretch: smoothstep(0.25) = 0.15625
      {1.5, {15, 2, 0}},              // an eased stretch is halfway at its middle
      {2.0, {20, 4, 0}},
      {9.0, {20, 4, 0}},  // after the last key: the last key
  };
  for (const Case& k : cases) {
    const glm::vec3 got = c.Sample(k.t);
    EXPECT_NEAR(got.x, k.want.x, 1e-4) << "t=" << k.t;
    EXPECT_NEAR(got.y, k.want.y, 1e-4) << "t=" << k.t;
  }
  // Two keys at one time: a jump, the later key holding after it.
  AnimationClip step;
  step.Key("Leg", kScale, 0.0f, {1, 1, 1})
      .Key("Leg", kScale, 0.5f, {1, 1, 1})
      .Key("Leg", kScale, 0.5f, {2, 2, 2});
  EXPECT_FLOAT_EQ(step.curves[0].Sample(0.49).x, 1.0f);
  EXPECT_FLOAT_EQ(step.curves[0].Sample(0.5).x, 2.0f);
  EXPECT_FLOAT_EQ(step.curves[0].Sample(0.75).x, 2.0f);
  EXPECT_EQ(PoseCurve{}.Sample(1.0), glm::vec3(0.0f));  // no keys: nothing to say
}

class PoseTest : public AnimFixture {
 protected:
  PoseTest() {
    leg = engine.CreateObject("Leg", &obj->transform());
    leg->transform().SetLocalPosition({0, 5, 0});
    head = engine.CreateObject("Head", &engine.CreateObject("Body", &obj->transform())->transform());
    head->transform().SetLocalEulerAngles({0, 30, 0});
  }
  // A clip that turns the leg about +y from `a` to `b` degrees over 1 s.
  static std::shared_ptr<AnimationClip> Swing(const char* name, float a, float b, WrapMode mode) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = 1.0f;
    c->wrapMode = mode;
    c->Key("Leg", kRot, 0.0f, {0, a, 0}).Key("Leg", kRot, 1.0f, {0, b, 0});
    return c;
  }
  // A clip that holds the leg at x = `x`.
  static std::shared_ptr<AnimationClip> Hold(const char* name, float x) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = 1.0f;
    c->wrapMode = WrapMode::Loop;
    c->Key("Leg", kPos, 0.0f, {x, 5, 0});
    return c;
  }
  float LegYaw() const { return Yaw(leg->transform().localRotation()); }
  float LegX() const { return leg->transform().localPosition().x; }

  GameObject* leg = nullptr;
  GameObject* head = nullptr;
};

TEST_F(PoseTest, ThePlayerPosesPartsAsItsClipWraps) {
  auto* anim = obj->AddComponent<Animation>();
  anim->playAutomatically = false;
  anim->AddClip(Swing("loop", 0, 64, WrapMode::Loop));
  anim->AddClip(Swing("pong", 0, 64, WrapMode::PingPong));
  auto nod = std::make_shared<AnimationClip>();
  nod->name = "nod";
  nod->Key("Body/Head", kRot, 0.0f, {20, 0, 0});  // a child path
  anim->AddClip(nod);
  Frames(1);
  EXPECT_FLOAT_EQ(LegYaw(), 0.0f);  // nothing plays: nothing is posed

  ASSERT_TRUE(anim->Play("loop"));
  Frames(16);  // 0.25 s
  EXPECT_NEAR(LegYaw(), 16.0f, 1e-3);
  Frames(64);  // 1.25 s: the second pass
  EXPECT_NEAR(LegYaw(), 16.0f, 1e-3);
  EXPECT_EQ(leg->transform().localPosition(), glm::vec3(0, 5, 0));  // unkeyed properties stay

  ASSERT_TRUE(anim->Play("pong"));  // from its start
  Frames(80);                       // 1.25 s: on the way back
  EXPECT_NEAR(LegYaw(), 48.0f, 1e-3);

  ASSERT_TRUE(anim->Play("nod"));  // the leg no clip weighs goes back to rest
  Frames(1);
  EXPECT_NEAR(LegYaw(), 0.0f, 1e-3);
  EXPECT_NEAR(head->transform().localEulerAngles().x, 20.0f, 1e-3);
  EXPECT_NEAR(head->transform().localEulerAngles().y, 0.0f, 1e-3);  // the key sets the whole rotation
}

TEST_F(PoseTest, ACrossFadeBlendsThePosesByWeight) {
  auto* anim = obj->AddComponent<Animation>();
  anim->playAutomatically = false;
  anim->AddClip(Hold("left", 1.0f));
  anim->AddClip(Hold("right", 3.0f));
  anim->AddClip(Swing("turned", 90, 90, WrapMode::Loop));
  ASSERT_TRUE(anim->Play("left"));
  Frames(1);
  EXPECT_FLOAT_EQ(LegX(), 1.0f);

  ASSERT_TRUE(anim->CrossFade("right", 0.5f));
  Frames(16);  // a quarter of a second: halfway
  EXPECT_NEAR(anim->state("right")->weight(), 0.5f, 1e-4);
  EXPECT_NEAR(LegX(), 2.0f, 1e-4);
  Frames(16);
  EXPECT_FALSE(anim->IsPlaying("left"));
  EXPECT_NEAR(LegX(), 3.0f, 1e-4);

  // From a clip that leaves the rotation alone, a fade turns the leg out of
  // its rest pose by the incoming weight.
  ASSERT_TRUE(anim->CrossFade("turned", 0.5f));
  Frames(16);
  EXPECT_NEAR(LegYaw(), 45.0f, 1e-2);
  EXPECT_NEAR(LegX(), 1.5f, 1e-4);  // half of "right"'s 3, half of the rest pose's 0
  Frames(16);
  EXPECT_NEAR(LegYaw(), 90.0f, 1e-2);
  EXPECT_NEAR(LegX(), 0.0f, 1e-4);  // no clip weighs the position: back to rest
}

TEST_F(PoseTest, TheStateMachineBlendsStatesOverATransition) {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddParameter("walk", AnimatorParameterType::Bool);
  auto walk = Swing("walk", -40, 40, WrapMode::Loop);
  walk->AddEvent(0.5f, "Hit");
  ctl->AddState("Idle", Swing("idle", 0, 0, WrapMode::Loop));
  AnimatorStateDef& w = ctl->AddState("Walk", std::shared_ptr<const AnimationClip>(walk));
  EXPECT_EQ(w.clip, "walk");
  EXPECT_FLOAT_EQ(w.length, 1.0f);
  EXPECT_TRUE(w.loop);
  ctl->AddState("Still", 2.0f, true);  // no motion: poses nothing
  ctl->AddTransition("Idle", "Walk").If("walk").Duration(0.5f);
  ctl->AddTransition("Walk", "Still").IfNot("walk");
  auto* animator = obj->AddComponent<Animator>();
  animator->SetController(ctl);
  Frames(4);
  EXPECT_NEAR(LegYaw(), 0.0f, 1e-3);

  animator->SetBool("walk", true);
  Frames(1);   // the transition starts
  Frames(16);  // 0.25 s in: Walk at -40 + 80 * 0.25 = -20, weighted a half against Idle's 0
  ASSERT_TRUE(animator->IsInTransition());
  EXPECT_NEAR(LegYaw(), -10.0f, 0.5f);
  Frames(16);  // the transition is over; Walk at 0.5 s
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(LegYaw(), 0.0f, 0.5f);
  Frames(16);
  EXPECT_NEAR(LegYaw(), 20.0f, 0.5f);
  // The motion's events go out as the state's.
  ASSERT_FALSE(rx->got.empty());
  EXPECT_NE(rx->got.back().find("Hit"), std::string::npos);

  animator->SetBool("walk", false);  // to a state with no motion: the leg goes back to rest
  Frames(2);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Still");
  EXPECT_NEAR(LegYaw(), 0.0f, 1e-3);

  // Switched off mid-stride (a figure going limp), it leaves the leg at rest.
  animator->SetBool("walk", true);
  animator->Play("Walk", 0.25f);
  Frames(1);
  ASSERT_GT(std::abs(LegYaw()), 5.0f);
  animator->SetEnabled(false);
  EXPECT_NEAR(LegYaw(), 0.0f, 1e-3);
}

TEST_F(PoseTest, AMissingPartIsLoggedAndTheOthersArePosed) {
  auto c = Hold("hold", 2.0f);
  c->Key("Tail", kRot, 0.0f, {0, 0, 45});
  auto* anim = obj->AddComponent<Animation>();
  anim->playAutomatically = false;
  anim->AddClip(c);
  ASSERT_TRUE(anim->Play("hold"));
  Frames(2);
  EXPECT_TRUE(engine.log().HasLine("Animation: no part 'Tail' below goat"));
  EXPECT_FLOAT_EQ(LegX(), 2.0f);

  // A part destroyed while posed is skipped.
  engine.Destroy(leg);
  Frames(2);
  EXPECT_TRUE(anim->IsPlaying("hold"));
}

}  // namespace
