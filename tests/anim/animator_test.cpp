// The state machine: parameters, transitions from a state or any state,
// triggers, exit times, blending, enter/exit messages and state events.
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/anim/Animator.h"

using namespace eng;
using namespace animtest;
using Names = std::vector<std::string>;
using P = AnimatorParameterType;

namespace {

class AnimatorTest : public AnimFixture {
 protected:
  // Builds the machine shared by most tests. The tests count on starting in Idle, the first state
  // added. Idle alone has enter and exit messages, so the notes a test expects come from Idle and
  // from Jump's "apex" event.
  AnimatorTest() {
    ctl->AddParameter("walk", P::Bool).AddParameter("IdelNo", P::Int).AddParameter("speed", P::Float, 1.0f);
    ctl->AddParameter("jump", P::Trigger).AddParameter("dead", P::Bool);
    AnimatorStateDef& idle = ctl->AddState("Idle", 1.0f, true);
    idle.onEnter = "Enter";
    idle.onExit = "Leave";
    ctl->AddState("Walk", 0.5f, true);
    ctl->AddState("Jump", 0.5f, false).events.push_back({0.25f, "Say", std::string("apex")});
    ctl->AddState("Die", 1.0f, false);
    ctl->AddTransition("Idle", "Walk").If("walk");
    ctl->AddTransition("Walk", "Idle").IfNot("walk");
    ctl->AddTransition("Idle", "Jump").If("jump");
    ctl->AddTransition("Jump", "Idle").ExitTime(1.0f);
    ctl->AddAnyStateTransition("Die").If("dead");
    animator = obj->AddComponent<Animator>();
    animator->SetController(ctl);
  }
  std::string State() const { return animator->GetCurrentAnimatorStateInfo().name; }

  // The animator works on this same controller, so parameters and transitions that a test adds
  // later take effect without another SetController. As a member initializer it exists before the
  // constructor body fills it.
  std::shared_ptr<AnimatorController> ctl = std::make_shared<AnimatorController>();
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepTheirTypes) {
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1.0f);  // the default
  animator->SetBool("walk", true);
  animator->SetInteger("IdelNo", 100);
  animator->SetFloat("speed", 2.5f);
  EXPECT_TRUE(animator->GetBool("walk"));
  EXPECT_EQ(animator->GetInteger("IdelNo"), 100);
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2.5f);

  // A setter of the wrong type, or for a missing name, logs and changes nothing. A trigger also
  // refuses SetBool, though GetBool can read it. Reading a missing integer gives 0.
  animator->SetFloat("IdelNo", 3.5f);  // wrong type: nothing changes
  animator->SetBool("jump", true);
  animator->SetInteger("missing", 1);
  EXPECT_EQ(animator->GetInteger("IdelNo"), 100);
  EXPECT_FALSE(animator->GetBool("jump"));
  EXPECT_TRUE(engine.log().HasLine("Animator.SetFloat: Parameter type 'IdelNo' does not match."));
  EXPECT_TRUE(engine.log().HasLine("Animator.SetBool: Parameter type 'jump' does not match."));
  EXPECT_TRUE(engine.log().HasLine("Animator.SetInteger: Parameter 'missing' does not exist."));
  EXPECT_FALSE(animator->HasParameter("missing"));
  EXPECT_EQ(animator->GetInteger("missing"), 0);
}

TEST_F(AnimatorTest, BoolTransitionsGoBothWays) {
  EXPECT_EQ(State(), "Idle");
  // Setting a parameter does not switch state at once; transitions are tested during a step, hence
  // the single frame before each check.
  animator->SetBool("walk", true);
  Frames(1);
  EXPECT_EQ(State(), "Walk");
  Frames(5);
  EXPECT_EQ(State(), "Walk");  // stays while the condition holds
  animator->SetBool("walk", false);
  Frames(1);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatTakesIt) {
  animator->SetBool("walk", true);
  Frames(1);
  // A trigger stays set until a transition that tests it is taken, so it outlasts the three frames
  // in Walk and can be used later from Idle.
  animator->SetTrigger("jump");  // Walk has no transition that tests it: it waits
  Frames(3);
  EXPECT_EQ(State(), "Walk");
  EXPECT_TRUE(animator->GetBool("jump"));
  animator->SetBool("walk", false);
  // A step takes one transition here: the first frame only gets back to Idle, and the waiting
  // trigger is used in the next one.
  Frames(1);  // Walk -> Idle
  Frames(1);  // Idle -> Jump takes the trigger
  EXPECT_EQ(State(), "Jump");
  EXPECT_FALSE(animator->GetBool("jump"));

  animator->Play("Idle");
  animator->SetTrigger("jump");
  // Resetting before the next step withdraws the trigger, so Idle has nothing to react to.
  animator->ResetTrigger("jump");
  Frames(2);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeEndsANonLoopingState) {
  animator->SetTrigger("jump");
  // This frame enters Jump at time 0. Jump lasts 0.5 s, or 32 frames, so 31 more give 31/32, and
  // the one after reaches exit time 1.0 and leaves in that same step.
  Frames(1);
  ASSERT_EQ(State(), "Jump");
  Frames(31);
  EXPECT_EQ(State(), "Jump");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 31.0f / 32);
  Frames(1);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeOfALoopComesRoundEachPass) {
  // Walk (0.5 s loop) -> Idle at half a pass, once "IdelNo" is 5.
  ctl->AddTransition("Walk", "Idle").ExitTime(0.5f).Equals("IdelNo", 5);
  // "walk" stays true throughout, which keeps the fixture's own Walk to Idle transition from
  // firing. The state can then change only through the new one, which needs both its exit time and
  // its condition.
  animator->SetBool("walk", true);
  Frames(1);
  ASSERT_EQ(State(), "Walk");
  animator->SetInteger("IdelNo", 5);  // normalized 0: the exit time is ahead
  Frames(15);
  EXPECT_EQ(State(), "Walk");
  Frames(1);  // 16/64 s = half of the pass
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget) {
  for (const char* from : {"Idle", "Walk", "Jump"}) {
    SCOPED_TRACE(from);
    // Must be cleared before Play: "dead" is still true from the round before, and the next step
    // would otherwise go straight back to Die.
    animator->SetBool("dead", false);
    animator->Play(from);
    Frames(1);
    animator->SetBool("dead", true);
    Frames(1);
    EXPECT_EQ(State(), "Die");
  }
  // "dead" is still true here, so the any-state transition is met on every one of these frames. If
  // it could restart its target, the time would stay near 0 instead of reaching 32/64 s, half of
  // the 1 s state.
  Frames(32);
  EXPECT_EQ(State(), "Die");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);  // never restarted
}

TEST_F(AnimatorTest, AnyStateTransitionToItselfRestartsWhenAllowed) {
  ctl->AddParameter("hit", P::Trigger);
  ctl->AddAnyStateTransition("Idle").If("hit").ToSelf();
  // The first of these frames sends the opening "Enter", which is why it is expected 16 frames
  // before the last. The restart sends "Leave" and then "Enter" in one step and puts the time back
  // to 0.
  Frames(16);
  animator->SetTrigger("hit");
  Frames(1);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  EXPECT_EQ(rx->got, (Names{At(frame() - 16, "Enter"), At(frame(), "Leave"), At(frame(), "Enter")}));
}

TEST_F(AnimatorTest, ConditionModesCompareWithTheThreshold) {
  struct Case {
    AnimatorConditionMode mode;
    P type;
    float threshold;
    float value;
    bool taken;
  };
  const Case cases[] = {
      {AnimatorConditionMode::Greater, P::Float, 2.0f, 2.5f, true},
      {AnimatorConditionMode::Greater, P::Float, 2.0f, 2.0f, false},
      {AnimatorConditionMode::Less, P::Float, 0.5f, 0.25f, true},
      {AnimatorConditionMode::Less, P::Int, 3.0f, 3.0f, false},
      {AnimatorConditionMode::Greater, P::Int, 3.0f, 4.0f, true},
      {AnimatorConditionMode::Equals, P::Int, 10.0f, 10.0f, true},
      {AnimatorConditionMode::Equals, P::Int, 10.0f, 9.0f, false},
      {AnimatorConditionMode::NotEqual, P::Int, 0.0f, 4.0f, true},
      {AnimatorConditionMode::NotEqual, P::Int, 0.0f, 0.0f, false},
      {AnimatorConditionMode::If, P::Bool, 0.0f, 1.0f, true},
      {AnimatorConditionMode::IfNot, P::Bool, 0.0f, 0.0f, true},
      {AnimatorConditionMode::IfNot, P::Bool, 0.0f, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " mode "
                                    << static_cast<int>(c.mode) << " value " << c.value);
    auto one = std::make_shared<AnimatorController>();
    one->AddParameter("p", c.type);
    one->AddState("Start");
    one->AddState("Target");
    one->AddTransition("Start", "Target").When(c.mode, "p", c.threshold);
    animator->SetController(one);
    if (c.type == P::Float)
      animator->SetFloat("p", c.value);
    else if (c.type == P::Int)
      animator->SetInteger("p", static_cast<int>(c.value));
    else
      animator->SetBool("p", c.value != 0);
    Frames(1);
    EXPECT_EQ(State(), c.taken ? "Target" : "Start");
  }
}

TEST_F(AnimatorTest, BlendedTransitionEntersAtItsStartAndLeavesAtItsEnd) {
  ctl->AddParameter("fly", P::Bool);
  ctl->AddTransition("Idle", "Jump").If("fly").Duration(0.25f);
  Frames(1);
  // Drops Idle's "Enter" from the first step, leaving just what the blend sends.
  rx->got.clear();
  animator->SetBool("fly", true);
  // The blend starts in this step with Jump at time 0. While it lasts, Idle is still the current
  // state and Jump is reported as the next one.
  Frames(1);
  const long start = frame();
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(animator->GetNextAnimatorStateInfo().name, "Jump");
  Frames(15);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo().normalizedTime, 15.0f / 32);
  // Sixteen frames after the start the 0.25 s blend is over. Jump becomes current with the time it
  // gathered while blending, 0.25 of 0.5 s, rather than starting again, and the next state's name
  // is empty.
  Frames(1);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(State(), "Jump");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
  EXPECT_EQ(animator->GetNextAnimatorStateInfo().name, "");
  // Jump's event at 0.25 s went out while Jump was blending in.
  EXPECT_EQ(rx->got, (Names{At(start + 16, "Say apex"), At(start + 16, "Leave")}));
}

TEST_F(AnimatorTest, MessagesAndEventsGoOutInStepSeven) {
  // The default state's enter goes out with the first step.
  EXPECT_TRUE(rx->got.empty());
  Frames(1);
  EXPECT_EQ(rx->got, (Names{At(frame(), "Enter")}));
  animator->Play("Jump", 0.25f);  // the exit waits for the step
  EXPECT_EQ(rx->got.size(), 1u);
  Frames(1);
  EXPECT_EQ(rx->got.back(), At(frame(), "Leave"));
  // Playing the current state again starts it from its beginning. Sixteen frames are 0.25 s, so
  // "apex" falls exactly on the last of them; without the restart it would have been sent earlier,
  // and the frame number would differ.
  animator->Play("Jump");
  Frames(16);
  EXPECT_EQ(rx->got.back(), At(frame(), "Say apex"));
  // An unknown state is logged and leaves the machine where it was.
  animator->Play("Nowhere");
  EXPECT_TRUE(engine.log().HasLine("Animator.Play: State could not be found: 'Nowhere' on goat"));
  EXPECT_EQ(State(), "Jump");
}

TEST_F(AnimatorTest, StateBuiltFromAClipSendsItsEventsEachPass) {
  auto clip = AnimationClip::Make("graze", 0.25f, WrapMode::Loop, {{0.125f, "Count", 3}});
  auto graze = std::make_shared<AnimatorController>();
  // A state made from a clip takes over its name, looping, length and events. The 0.25 s pass is
  // 16 frames, so the event at 0.125 s comes on frames 8 and 24, and 32 frames make a normalized
  // time of 2.
  const AnimatorStateDef& s = graze->AddState("Graze", *clip);
  EXPECT_EQ(s.clip, "graze");
  EXPECT_TRUE(s.loop);
  animator->SetController(graze);
  const long f0 = frame();
  Frames(32);
  EXPECT_EQ(rx->got, (Names{At(f0 + 8, "Count 3"), At(f0 + 24, "Count 3")}));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 2.0f);
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsTheMachine) {
  Frames(1);
  engine.time().timeScale = 0.0f;
  // The condition is met straight away, yet with no scaled time passing the machine does not even
  // test it. The first frame at normal scale takes the transition.
  animator->SetBool("walk", true);
  Frames(10);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f / 64);
  engine.time().timeScale = 1.0f;
  Frames(1);
  EXPECT_EQ(State(), "Walk");
}

TEST_F(AnimatorTest, SpeedsScaleStateTime) {
  auto run = std::make_shared<AnimatorController>();
  // The state's speed and the animator's multiply, and here they cancel out. The state info
  // reports the state's own 2, not the product.
  run->AddState("Run", 0.5f, true, 2.0f);
  animator->SetController(run);
  animator->speed = 0.5f;
  Frames(16);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);  // 0.25 s x 2 x 0.5 / 0.5 s
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().speed, 2.0f);
}

TEST_F(AnimatorTest, ReEnablingStartsOverUnlessTheStateIsKept) {
  Frames(1);
  animator->SetBool("walk", true);
  animator->SetInteger("IdelNo", 7);
  // The first frame enters Walk at time 0 and the other three advance it 3/64 s, which is 3/32 of
  // the 0.5 s state.
  Frames(4);
  ASSERT_EQ(State(), "Walk");
  animator->SetEnabled(false);
  Frames(4);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 3.0f / 32);  // held while off
  // Without `keepStateOnDisable`, the reset comes with enabling, not disabling: the held time
  // could still be read while off. The state returns to Idle and the parameters to their defaults.
  animator->SetEnabled(true);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(animator->GetBool("walk"));
  EXPECT_EQ(animator->GetInteger("IdelNo"), 0);

  animator->keepStateOnDisable = true;
  animator->SetBool("walk", true);
  Frames(1);
  // Switches the whole object off and on instead of the component. With the flag set, both the
  // state and its parameters survive.
  obj->SetActive(false);
  obj->SetActive(true);
  EXPECT_EQ(State(), "Walk");
  EXPECT_TRUE(animator->GetBool("walk"));
}

}  // namespace
