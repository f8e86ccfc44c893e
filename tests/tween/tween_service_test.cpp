// The tween service's rules, run through the engine's frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Fadeable.h"
#include "engine/tween/TweenService.h"

using namespace eng;

namespace {

// Hears every call by name the tweens send.
struct Listener : Component {
  // One entry per call in the order received, with the argument in the text, so comparing the
  // whole vector checks order, number and arguments together.
  std::vector<std::string> heard;
  // Kept as floats apart from heard so that they can be compared exactly.
  std::vector<float> values;
  // Lets a test run its own code inside a tween's callback, while the service is still working
  // through its tweens.
  std::function<void()> onHook;

  void Done() { heard.push_back("Done"); }
  void DoneWith(std::string s) { heard.push_back("DoneWith " + s); }
  void Started() { heard.push_back("Started"); }
  void Updated(int n) { heard.push_back("Updated " + std::to_string(n)); }
  void OnValue(float v) { values.push_back(v); }
  void Hook() {
    // Recorded before onHook runs, so Hook comes ahead of anything the hook itself sets off.
    heard.push_back("Hook");
    if (onHook) onHook();
  }
  // Ties the strings that tests put in onStart, onUpdate and onComplete to the methods. A new
  // callback needs a line here as well as a method.
  static void Describe(TypeInfo<Listener>& t) {
    t.Method("Done", &Listener::Done);
    t.Method("DoneWith", &Listener::DoneWith);
    t.Method("Started", &Listener::Started);
    t.Method("Updated", &Listener::Updated);
    t.Method("OnValue", &Listener::OnValue);
    t.Method("Hook", &Listener::Hook);
  }
};

// The smallest thing that can be faded: a stored number that starts at 1, with no drawing behind
// it.
struct Alpha : Component, Fadeable {
  float a = 1.0f;
  float alpha() const override { return a; }
  void SetAlpha(float v) override { a = v; }
};

// Starts a move in its first Update, as game code does.
struct StartsInUpdate : Component {
  // The test must set this before the first frame, because Update uses it without a check.
  TweenService* tweens = nullptr;
  bool done = false;
  void Update() override {
    // Without the guard a fresh move would replace the last one on every frame, and none would
    // reach its completion.
    if (done) return;
    done = true;
    TweenArgs a;
    a.time = 0.5f;
    a.ease = EaseType::Linear;
    a.onComplete = "Done";
    tweens->MoveTo(gameObject(), glm::vec3(10, 0, 0), a);
  }
};

// An exact binary fraction, so frame counts turn into seconds without drift: 16 frames are 0.25 s.
// Many checks below can use EXPECT_EQ for that reason.
constexpr double kDt = 1.0 / 64.0;

class TweenTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  GameObject* Make(const std::string& name, glm::vec3 pos = glm::vec3(0.0f)) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(pos);
    return o;
  }
  Listener* Listen(GameObject* o) { return o->AddComponent<Listener>(); }
  // A straight line makes the expected values simple fractions of the distance; every field not
  // set here keeps its default.
  static TweenArgs Linear(float time, float delay = 0.0f) {
    TweenArgs a;
    a.time = time;
    a.delay = delay;
    a.ease = EaseType::Linear;
    return a;
  }

  // Has to come before tweens, which is initialized from it.
  Engine engine;
  TweenService& tweens = engine.AddService<TweenService>();
};

// ---------------------------------------------------------------- timing --

TEST_F(TweenTest, AMoveLandsExactlyThenCompletesOnce) {
  // Half a second is 32 frames. After 16 the move is halfway, after 31 it still runs, and in frame
  // 32 it lands, reports and is removed together. The ten extra frames show that it reports just
  // once.
  GameObject* o = Make("o");
  Listener* l = Listen(o);
  TweenArgs a = Linear(0.5f);
  a.onComplete = "Done";
  ASSERT_NE(tweens.MoveTo(o, glm::vec3(10, -4, 2), a), 0u);

  Frames(16);  // 0.25 s
  EXPECT_EQ(o->transform().position(), glm::vec3(5, -2, 1));
  EXPECT_TRUE(l->heard.empty());
  Frames(15);
  EXPECT_TRUE(l->heard.empty());
  EXPECT_EQ(tweens.Count(o), 1);
  Frames(1);  // 0.5 s
  EXPECT_EQ(o->transform().position(), glm::vec3(10, -4, 2));
  EXPECT_EQ(l->heard, std::vector<std::string>{"Done"});
  EXPECT_EQ(tweens.Count(o), 0);
  Frames(10);
  EXPECT_EQ(l->heard.size(), 1u);
}

// 0.35 s is 22.4 frames, so the tween ends partway through frame 23 and has to be clamped to its
// goal. The goal values have no exact binary form, so equality holds only if the goal itself is
// written at the end.
TEST_F(TweenTest, AnEaseThatOvershootsStillLandsExactly) {
  GameObject* o = Make("o", glm::vec3(0.3f, 0.71f, 3));
  TweenArgs a;
  a.time = 0.35f;
  a.ease = Ease::FromName("easeOutBack");
  tweens.MoveTo(o, glm::vec3(0.03f, 0.91f, 1), a);
  Frames(10);
  EXPECT_NE(o->transform().position(), glm::vec3(0.03f, 0.91f, 1));
  Frames(20);
  EXPECT_EQ(o->transform().position(), glm::vec3(0.03f, 0.91f, 1));
}

// The frame that starts the tween does not advance it; a step taken there would already show x =
// 10 / 32. Counting from the next frame, 16 frames give exactly 5.
TEST_F(TweenTest, ATweenStartedInUpdateFirstAdvancesNextFrame) {
  GameObject* o = Make("o");
  Listener* l = Listen(o);
  o->AddComponent<StartsInUpdate>()->tweens = &tweens;
  Frames(1);
  EXPECT_EQ(tweens.Count(o), 1);
  EXPECT_EQ(o->transform().position().x, 0.0f);
  Frames(16);
  EXPECT_EQ(o->transform().position().x, 5.0f);
  Frames(15);
  EXPECT_TRUE(l->heard.empty());
  Frames(1);  // 0.5 s after the frame that started it
  EXPECT_EQ(l->heard, std::vector<std::string>{"Done"});
}

// The wait and the move last 16 frames each. Moving the object during the wait shifts the start to
// 4, so halfway is 4 + 6 / 2 = 7. A start read when MoveTo was called would give 5 there.
TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayEnds) {
  GameObject* o = Make("o");
  TweenArgs a = Linear(0.25f, 0.25f);
  tweens.MoveTo(o, glm::vec3(10, 0, 0), a);
  Frames(8);
  EXPECT_EQ(o->transform().position().x, 0.0f);  // waits out its delay
  o->transform().SetPosition(glm::vec3(4, 0, 0));
  Frames(8);  // delay over: takes over from 4
  EXPECT_EQ(o->transform().position().x, 4.0f);
  Frames(8);
  EXPECT_EQ(o->transform().position().x, 7.0f);
  Frames(8);
  EXPECT_EQ(o->transform().position().x, 10.0f);
}

// Neither time is a whole number of frames, so this also checks that time left over from the delay
// counts toward the run. The delay ends 0.0125 s before the fourth frame does. If that were lost,
// the shrink would finish at 0.1625 s, one frame later than expected.
TEST_F(TweenTest, ThePressAnimationCompletesAfterItsDelayPlusTime) {
  // Grow in 0.1 s; shrink back in 0.1 s after 0.05 s, which takes over from
  // the grow and reports at 0.15 s.
  GameObject* button = Make("button");
  button->transform().SetLocalScale(glm::vec3(0, 0, 1));
  Listener* l = Listen(button);
  TweenArgs grow;
  grow.time = 0.1f;
  grow.ease = Ease::FromName("easeOutBack");
  TweenArgs back = Linear(0.1f, 0.05f);
  back.onComplete = "Done";
  tweens.ScaleTo(button, glm::vec3(0.01f, 0.01f, 2), grow);
  tweens.ScaleTo(button, glm::vec3(0, 0, 1), back);

  Frames(3);  // 0.047 s: growing, the shrink still waits
  EXPECT_EQ(tweens.Count(button), 2);
  EXPECT_GT(button->transform().localScale().x, 0.0f);
  Frames(1);  // 0.0625 s: the shrink takes over and removes the grow
  EXPECT_EQ(tweens.Count(button), 1);
  Frames(5);  // 0.14 s
  EXPECT_TRUE(l->heard.empty());
  Frames(1);  // 0.156 s
  EXPECT_EQ(l->heard, std::vector<std::string>{"Done"});
  // Includes z, which the grow had been moving from 1 toward 2 and the shrink has to bring back.
  EXPECT_EQ(button->transform().localScale(), glm::vec3(0, 0, 1));
}

// ------------------------------------------------------------ takeovers --

TEST_F(TweenTest, ATakeoverRemovesRunningTweensOfItsKindButNotWaitingOnes) {
  GameObject* o = Make("o");
  Listener* l = Listen(o);
  auto args = [](float time, float delay, const char* tag) {
    TweenArgs a = Linear(time, delay);
    a.onComplete = "DoneWith";
    a.onCompleteParams = std::string(tag);
    return a;
  };
  const TweenId a = tweens.MoveTo(o, glm::vec3(100, 0, 0), args(1.0f, 0.0f, "A"));
  const TweenId b = tweens.MoveTo(o, glm::vec3(0, 50, 0), args(0.25f, 0.25f, "B"));
  const TweenId c = tweens.MoveTo(o, glm::vec3(0, 0, 8), args(0.5f, 0.375f, "C"));
  const TweenId s = tweens.ScaleTo(o, glm::vec3(2), args(1.0f, 0.0f, "S"));

  Frames(16);  // 0.25 s: B takes over; A goes, C still waits, the scale is another kind
  EXPECT_FALSE(tweens.IsRunning(a));
  EXPECT_TRUE(tweens.IsRunning(b));
  EXPECT_TRUE(tweens.IsRunning(c));
  EXPECT_TRUE(tweens.IsRunning(s));
  EXPECT_EQ(o->transform().position().x, 25.0f);  // A's last step stays
  Frames(8);                                      // 0.375 s: C takes over from B halfway
  EXPECT_FALSE(tweens.IsRunning(b));
  EXPECT_EQ(o->transform().position(), glm::vec3(12.5f, 25, 0));  // B from (25, 0, 0) toward (0, 50, 0)
  Frames(64);
  EXPECT_EQ(o->transform().position(), glm::vec3(0, 0, 8));
  EXPECT_EQ(o->transform().localScale(), glm::vec3(2));
  EXPECT_EQ(l->heard, (std::vector<std::string>{"DoneWith C", "DoneWith S"}));
}

// A From tween treats the current value as its goal and writes the given start during the call.
// Otherwise the object would show at its resting place until the delay ran out.
TEST_F(TweenTest, FromTweensSetTheirStartAtOnce) {
  GameObject* o = Make("o", glm::vec3(1, 2, 3));
  o->transform().SetLocalScale(glm::vec3(1, 1, 1));
  Alpha* alpha = o->AddComponent<Alpha>();
  tweens.MoveFrom(o, glm::vec3(1, 1002, 3), Linear(0.5f, 0.5f));
  TweenArgs xy = Linear(0.5f, 0.4f);
  // Limits the tween to x and y, so the 9 given for z must have no effect, either now or at the
  // end.
  xy.axes = Axis::XY;
  tweens.ScaleFrom(o, glm::vec3(0, 0, 9), xy);
  tweens.FadeFrom(o, 0.0f, Linear(0.25f));

  // Before any frame, and although the first two wait out a delay.
  EXPECT_EQ(o->transform().position(), glm::vec3(1, 1002, 3));
  EXPECT_EQ(o->transform().localScale(), glm::vec3(0, 0, 1));  // z untouched
  EXPECT_EQ(alpha->a, 0.0f);
  Frames(16);
  EXPECT_EQ(alpha->a, 1.0f);
  EXPECT_EQ(o->transform().position(), glm::vec3(1, 1002, 3));
  // One second in total: the move ends exactly now, the scale at 0.9 s.
  Frames(48);
  EXPECT_EQ(o->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(o->transform().localScale(), glm::vec3(1, 1, 1));
}

// The value is written inside the call, but the completion waits for the next frame, so a caller
// is not called back before it has the tween's id.
TEST_F(TweenTest, TimeZeroLandsWhenItTakesOver) {
  GameObject* o = Make("o");
  Listener* l = Listen(o);
  TweenArgs now = Linear(0.0f);
  now.onComplete = "DoneWith";
  now.onCompleteParams = std::string("now");
  tweens.MoveTo(o, glm::vec3(3, 0, 0), now);
  EXPECT_EQ(o->transform().position().x, 3.0f);  // at once
  EXPECT_TRUE(l->heard.empty());
  Frames(1);
  EXPECT_EQ(l->heard, std::vector<std::string>{"DoneWith now"});

  TweenArgs later = Linear(0.0f, 0.25f);
  later.onComplete = "DoneWith";
  later.onCompleteParams = std::string("later");
  tweens.ScaleTo(o, glm::vec3(5), later);
  // With a delay, nothing may change through frame 15; the value and the completion then both
  // arrive in frame 16.
  Frames(15);
  EXPECT_EQ(o->transform().localScale(), glm::vec3(1));
  Frames(1);
  EXPECT_EQ(o->transform().localScale(), glm::vec3(5));
  EXPECT_EQ(l->heard.back(), "DoneWith later");
}

// ------------------------------------------------------- active targets --

TEST_F(TweenTest, AnInactiveObjectGetsNoTween) {
  GameObject* o = Make("o");
  Listener* l = Listen(o);
  o->SetActive(false);
  TweenArgs a = Linear(0.25f);
  a.onComplete = "Done";
  // The refusal shows in the returned id of 0.
  EXPECT_EQ(tweens.MoveTo(o, glm::vec3(5, 0, 0), a), 0u);
  // MoveFrom would normally write its start at once, so this also checks that a refused tween
  // leaves the position alone.
  EXPECT_EQ(tweens.MoveFrom(o, glm::vec3(5, 0, 0), a), 0u);
  EXPECT_EQ(o->transform().position().x, 0.0f);
  EXPECT_EQ(tweens.Count(o), 0);
  o->SetActive(true);
  // Activating the object later must not revive the refused calls; 32 frames are twice the time
  // they would have needed.
  Frames(32);
  EXPECT_EQ(o->transform().position().x, 0.0f);
  EXPECT_TRUE(l->heard.empty());
}

// Tweens go as soon as SetActive(false) returns, with no frame in between, for the object and for
// children that become inactive through it. Waiting tweens go too.
TEST_F(TweenTest, DeactivationRemovesTweensWithoutCompletion) {
  GameObject* parent = Make("parent");
  GameObject* child = engine.CreateObject("child", &parent->transform());
  GameObject* receiver = Make("receiver");
  Listener* l = Listen(receiver);
  TweenArgs a = Linear(0.5f);
  a.onComplete = "Done";
  // The receiver stays active, so a completion sent by mistake would be heard.
  a.onCompleteTarget = receiver;
  tweens.MoveTo(parent, glm::vec3(10, 0, 0), a);
  tweens.ScaleTo(child, glm::vec3(3), a);
  tweens.MoveTo(child, glm::vec3(0, 4, 0), Linear(0.5f, 0.25f));  // still in its delay
  Frames(8);
  parent->SetActive(false);  // the child goes inactive with it
  EXPECT_EQ(tweens.Count(parent), 0);
  EXPECT_EQ(tweens.Count(child), 0);
  const glm::vec3 where = parent->transform().position();
  // Coming back does not resume anything: the object stays where the removed move left it.
  parent->SetActive(true);
  Frames(64);
  EXPECT_EQ(parent->transform().position(), where);
  EXPECT_TRUE(l->heard.empty());
}

// Removal is checked after one frame and not straight after Destroy. The count covers the whole
// service, because o must not be used any more by then.
TEST_F(TweenTest, DestructionRemovesTweensWithoutCompletion) {
  GameObject* o = Make("o");
  GameObject* receiver = Make("receiver");
  Listener* l = Listen(receiver);
  TweenArgs a = Linear(0.25f);
  a.onComplete = "Done";
  a.onCompleteTarget = receiver;
  tweens.MoveTo(o, glm::vec3(10, 0, 0), a);
  tweens.FadeTo(o, 0.0f, a);
  engine.Destroy(o);
  Frames(1);
  EXPECT_EQ(tweens.size(), 0);
  Frames(32);
  EXPECT_TRUE(l->heard.empty());
}

// ---------------------------------------------------------- completions --

TEST_F(TweenTest, CompletionGoesByNameToItsTargetWithItsArgument) {
  GameObject* button = Make("button");
  Listener* own = Listen(button);
  GameObject* controller = Make("controller");
  // Two listeners on one object, because a call by name goes to each component that has the
  // method, not just the first.
  Listener* first = Listen(controller);
  Listener* second = Listen(controller);  // every receiver on the object hears it
  TweenArgs a = Linear(0.125f);
  a.onComplete = "DoneWith";
  a.onCompleteTarget = controller;
  a.onCompleteParams = std::string("PlayButton");
  tweens.ScaleTo(button, glm::vec3(2), a);
  Frames(8);
  EXPECT_EQ(first->heard, std::vector<std::string>{"DoneWith PlayButton"});
  EXPECT_EQ(second->heard, std::vector<std::string>{"DoneWith PlayButton"});
  // The button's own listener would get the call if no target were given, as in the tests that
  // leave onCompleteTarget unset. Naming a target replaces it instead of adding to it.
  EXPECT_TRUE(own->heard.empty());
}

// The object has no component with that method. The missing receiver must neither stop the move
// from landing nor pass without a trace.
TEST_F(TweenTest, ACompletionNobodyHandlesOnlyWritesALogLine) {
  GameObject* o = Make("o");
  TweenArgs a = Linear(0.125f);
  a.onComplete = "ButtonClickAnimationComplete";
  tweens.MoveTo(o, glm::vec3(1, 0, 0), a);
  Frames(8);
  EXPECT_TRUE(engine.log().Contains("ButtonClickAnimationComplete"));
  EXPECT_EQ(o->transform().position().x, 1.0f);
}

// The hook adds a tween while the service is still going through its list. It must see the exact
// end value, and the finished move must not remove the new one.
TEST_F(TweenTest, ACompletionStartingATweenOnItsObjectTakesOverFromTheExactEnd) {
  GameObject* o = Make("o");
  Listener* l = Listen(o);
  l->onHook = [&] {
    EXPECT_EQ(o->transform().position().x, 10.0f);  // set before the completion
    tweens.MoveTo(o, glm::vec3(20, 0, 0), Linear(0.25f));
  };
  TweenArgs a = Linear(0.25f);
  a.onComplete = "Hook";
  tweens.MoveTo(o, glm::vec3(10, 0, 0), a);
  Frames(16);
  EXPECT_EQ(l->heard, std::vector<std::string>{"Hook"});
  EXPECT_EQ(tweens.Count(o), 1);
  // Advancing the new tween in the same pass would already show 10.625.
  EXPECT_EQ(o->transform().position().x, 10.0f);  // the new one waits for the next pass
  Frames(8);
  EXPECT_EQ(o->transform().position().x, 15.0f);
  Frames(8);
  EXPECT_EQ(o->transform().position().x, 20.0f);
}

// What a callback changes applies at once, even to tweens the current pass has not reached yet.
// Stop and deactivation are both tried from inside the hook.
TEST_F(TweenTest, ACompletionActsOnTheTweensAfterItInTheSamePass) {
  GameObject* first = Make("first");
  GameObject* second = Make("second");
  GameObject* third = Make("third");
  Listener* l = Listen(first);
  l->onHook = [&] {
    tweens.Stop(second);
    third->SetActive(false);
  };
  TweenArgs a = Linear(0.25f);
  a.onComplete = "Hook";
  // This move has to be started before the other two, so that its completion runs ahead of their
  // step.
  tweens.MoveTo(first, glm::vec3(1, 0, 0), a);
  TweenArgs later = Linear(0.5f);
  later.onComplete = "Done";
  tweens.MoveTo(second, glm::vec3(8, 0, 0), later);
  tweens.MoveTo(third, glm::vec3(8, 0, 0), later);
  Listener* l2 = Listen(second);
  Frames(15);
  // At 15 of 32 frames x is 3.75; one more step would make it 4, so a stale step in the next frame
  // would show.
  const float x2 = second->transform().position().x;
  const float x3 = third->transform().position().x;
  Frames(1);  // first completes; the other two are gone before their turn
  EXPECT_EQ(second->transform().position().x, x2);
  EXPECT_EQ(third->transform().position().x, x3);
  EXPECT_EQ(tweens.size(), 0);
  Frames(32);
  EXPECT_TRUE(l2->heard.empty());
}

// The delay and the run last two frames each. Frame 2 ends the delay and sends the start call plus
// a first update at zero progress; frames 3 and 4 send one update each, and the last is followed
// by the completion.
TEST_F(TweenTest, StartAndUpdateCallsGoByName) {
  GameObject* o = Make("o");
  Listener* l = Listen(o);
  TweenArgs a = Linear(2.0f / 64, 2.0f / 64);
  a.onStart = "Started";
  a.onUpdate = "Updated";
  // An int, to match the parameter of Updated.
  a.onUpdateParams = 7;
  a.onComplete = "Done";
  tweens.MoveTo(o, glm::vec3(1, 0, 0), a);
  Frames(1);
  EXPECT_TRUE(l->heard.empty());
  Frames(3);
  EXPECT_EQ(l->heard, (std::vector<std::string>{"Started", "Updated 7", "Updated 7", "Updated 7", "Done"}));
}

// ------------------------------------------------------------- stopping --

TEST_F(TweenTest, StopRemovesTheObjectsTweensWithoutCompletion) {
  GameObject* o = Make("o");
  GameObject* other = Make("other");
  Listener* l = Listen(o);
  TweenArgs a = Linear(0.5f);
  a.onComplete = "Done";
  tweens.MoveTo(o, glm::vec3(10, 0, 0), a);
  tweens.ScaleTo(o, glm::vec3(2), a);
  // Still in its delay when Stop is called, yet it is counted among the three and removed with
  // them.
  tweens.RotateTo(o, glm::vec3(0, 90, 0), Linear(0.5f, 1.0f));  // waiting
  tweens.MoveTo(other, glm::vec3(10, 0, 0), Linear(0.5f));
  Frames(8);
  EXPECT_EQ(tweens.Count(o), 3);
  tweens.Stop(o);
  EXPECT_EQ(tweens.Count(o), 0);
  EXPECT_EQ(tweens.Count(other), 1);
  const glm::vec3 where = o->transform().position();
  // Two seconds, longer than the 1.5 s the waiting rotation would have needed, so none of the
  // three can be merely late.
  Frames(128);
  EXPECT_EQ(o->transform().position(), where);
  EXPECT_TRUE(l->heard.empty());
  EXPECT_EQ(other->transform().position().x, 10.0f);
}

// Five tweens of five different kinds are taken away step by step until the move is left.
TEST_F(TweenTest, StopByKindOrName) {
  GameObject* o = Make("o");
  TweenArgs named = Linear(1.0f);
  named.name = "spin";
  tweens.MoveTo(o, glm::vec3(1, 0, 0), Linear(1.0f));
  tweens.ScaleTo(o, glm::vec3(2), Linear(1.0f));
  tweens.RotateBy(o, glm::vec3(0, 1, 0), named);
  tweens.ShakePosition(o, glm::vec3(1), Linear(1.0f));
  tweens.PunchScale(o, glm::vec3(1), Linear(1.0f));

  tweens.Stop(o, TweenKind::Scale);
  EXPECT_EQ(tweens.Count(o, TweenKind::Scale), 0);
  // The punch on the scale survives, because it is a kind of its own and not TweenKind::Scale.
  EXPECT_EQ(tweens.Count(o), 4);
  // Part of a kind's name is enough and case is ignored: this removes the position shake.
  tweens.Stop(o, "SHAKE");
  EXPECT_EQ(tweens.Count(o, TweenKind::ShakePosition), 0);
  // Matches the name given in the arguments, not the name of a kind.
  tweens.Stop(o, "spin");
  EXPECT_EQ(tweens.Count(o, TweenKind::Rotate), 0);
  tweens.Stop(o, "punchScale");
  EXPECT_EQ(tweens.Count(o), 1);
  EXPECT_EQ(tweens.Count(o, TweenKind::Move), 1);
}

// ----------------------------------------------------------------- time --

TEST_F(TweenTest, AtTimeScaleZeroOnlyTweensThatIgnoreItRun) {
  GameObject* paused = Make("paused");
  GameObject* free = Make("free");
  Listener* l = Listen(free);
  tweens.MoveTo(paused, glm::vec3(10, 0, 0), Linear(0.25f));
  // Its delay must not run down while time stands still, or it would take over from the first move
  // during the pause.
  tweens.MoveTo(paused, glm::vec3(0, 0, 0), Linear(0.25f, 0.125f));  // delay frozen too
  TweenArgs a = Linear(0.25f);
  a.ignoreTimeScale = true;
  a.onComplete = "Done";
  tweens.MoveTo(free, glm::vec3(10, 0, 0), a);
  engine.time().timeScale = 0.0f;
  Frames(8);
  EXPECT_EQ(paused->transform().position().x, 0.0f);
  EXPECT_EQ(free->transform().position().x, 5.0f);
  Frames(8);
  EXPECT_EQ(l->heard, std::vector<std::string>{"Done"});
  // Two tweens left means that the first did not finish and the second did not take over.
  EXPECT_EQ(tweens.Count(paused), 2);

  // At half speed 16 frames make 0.125 s. The first move reaches 5 just as the second's delay
  // ends, and the second takes over from there with no time of its own yet, so x still reads 5.
  engine.time().timeScale = 0.5f;
  Frames(16);  // 0.125 scaled seconds: the delayed one takes over now
  EXPECT_EQ(paused->transform().position().x, 5.0f);
  EXPECT_EQ(tweens.Count(paused), 1);
}

// A lap is 32 frames. At frame 40 both are 8 frames into their second lap: the looper has
// restarted and is at 2, the bouncer is on its way back at 6.
TEST_F(TweenTest, LoopAndPingPongRunOnWithoutCompleting) {
  GameObject* looper = Make("looper");
  GameObject* bouncer = Make("bouncer");
  Listener* l1 = Listen(looper);
  Listener* l2 = Listen(bouncer);
  TweenArgs loop = Linear(0.5f);
  loop.loop = LoopType::Loop;
  loop.onComplete = "Done";
  TweenArgs ping = loop;
  ping.loop = LoopType::PingPong;
  tweens.MoveTo(looper, glm::vec3(8, 0, 0), loop);
  tweens.MoveTo(bouncer, glm::vec3(8, 0, 0), ping);

  const std::vector<std::pair<int, std::pair<float, float>>> marks = {
      // frames so far, then x of the looper and the bouncer
      {16, {4, 4}}, {40, {2, 6}}, {48, {4, 4}}, {64, {0, 0}}, {72, {2, 2}},
  };
  int done = 0;
  for (const auto& [frames, xs] : marks) {
    Frames(frames - done);
    done = frames;
    EXPECT_EQ(looper->transform().position().x, xs.first) << frames;
    EXPECT_EQ(bouncer->transform().position().x, xs.second) << frames;
  }
  // Twenty more laps, and still neither sends its completion or leaves the service.
  Frames(640);
  EXPECT_TRUE(l1->heard.empty());
  EXPECT_TRUE(l2->heard.empty());
  EXPECT_EQ(tweens.size(), 2);
}

// ---------------------------------------------------------------- kinds --

TEST_F(TweenTest, AValueTweenDeliversItsValueByName) {
  GameObject* overlay = Make("overlay");
  GameObject* button = Make("button");
  Listener* l = Listen(button);
  // The overlay only carries the tween and has no listener, so both calls need an explicit target.
  TweenArgs a = Linear(0.25f);
  a.onUpdate = "OnValue";
  a.onUpdateTarget = button;
  a.onComplete = "Done";
  a.onCompleteTarget = button;
  tweens.ValueTo(overlay, 0.0f, 1.0f, a);
  Frames(16);
  // An assertion that stops the test, because the loop below indexes 16 entries.
  ASSERT_EQ(l->values.size(), 16u);
  // The first value delivered is 1/16, not 0: without a delay the first update comes after a full
  // step.
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(l->values[i], static_cast<float>(i + 1) / 16.0f) << i;
  EXPECT_EQ(l->heard, std::vector<std::string>{"Done"});
  EXPECT_EQ(overlay->transform().position(), glm::vec3(0));
}

TEST_F(TweenTest, FadesReachTheObjectsFadeablesAndChildrenOnlyWhenAsked) {
  GameObject* page = Make("page");
  Alpha* a1 = page->AddComponent<Alpha>();
  Alpha* a2 = page->AddComponent<Alpha>();
  // A different starting alpha shows that each component keeps its own start: halfway to 0 they
  // read 0.5 and 0.25, not one shared value.
  a2->a = 0.5f;
  GameObject* label = engine.CreateObject("label", &page->transform());
  Alpha* child = label->AddComponent<Alpha>();
  tweens.FadeTo(page, 0.0f, Linear(0.25f));
  Frames(8);
  EXPECT_EQ(a1->a, 0.5f);
  EXPECT_EQ(a2->a, 0.25f);  // each from its own alpha
  EXPECT_EQ(child->a, 1.0f);
  Frames(8);
  EXPECT_EQ(a1->a, 0.0f);
  EXPECT_EQ(a2->a, 0.0f);

  TweenArgs all = Linear(0.25f);
  all.includeChildren = true;
  tweens.FadeTo(page, 1.0f, all);
  Frames(16);
  EXPECT_EQ(a1->a, 1.0f);
  EXPECT_EQ(child->a, 1.0f);
  // The child is already at 1 after the fade above, so this one proves that children really are
  // reached.
  tweens.FadeTo(page, 0.1f, all);
  Frames(16);
  EXPECT_EQ(child->a, 0.1f);
}

// From 350 to 10 is 20 degrees forward or 340 back. A quarter of the short way gives 355 and three
// quarters 365, which reads as 5; the long way would read 265 at the first check.
TEST_F(TweenTest, RotateToTurnsTheShortWay) {
  GameObject* o = Make("o");
  o->transform().SetEulerAngles(glm::vec3(0, 350, 0));
  tweens.RotateTo(o, glm::vec3(0, 10, 0), Linear(0.5f));
  Frames(8);
  EXPECT_NEAR(o->transform().eulerAngles().y, 355.0f, 1e-3);
  Frames(16);
  EXPECT_NEAR(o->transform().eulerAngles().y, 5.0f, 1e-3);  // through 0, not 180
  Frames(8);
  EXPECT_NEAR(o->transform().eulerAngles().y, 10.0f, 1e-3);
}

// Amounts are in turns, so -3 means -1080 degrees. The turns must be counted out in full: taking
// the shortest way to the final angle would leave the car standing still. Angles read back within
// one turn, so -135 shows as 225 and -405 as 315.
TEST_F(TweenTest, RotateByCountsWholeTurns) {
  GameObject* car = Make("car");
  tweens.RotateBy(car, glm::vec3(0, -3, 0), Linear(1.0f));  // three turns, negative sense
  GameObject* badge = Make("badge");
  tweens.RotateBy(badge, glm::vec3(0, 0.25f, 0), Linear(1.0f));
  Frames(8);  // 1/8 s: -135 degrees, and 11.25
  EXPECT_NEAR(car->transform().eulerAngles().y, 225.0f, 1e-3);
  EXPECT_NEAR(badge->transform().eulerAngles().y, 11.25f, 1e-3);
  Frames(16);  // 3/8 s: -405 degrees
  EXPECT_NEAR(car->transform().eulerAngles().y, 315.0f, 1e-3);
  Frames(40);
  const float y = car->transform().eulerAngles().y;
  // After whole turns, rounding can put the angle just above 0 or just below 360; both are the
  // same heading.
  EXPECT_TRUE(std::abs(y) < 1e-3 || std::abs(y - 360.0f) < 1e-3) << y;
  EXPECT_NEAR(badge->transform().eulerAngles().y, 90.0f, 1e-3);
}

// MoveBy follows the object's own axes and MoveAdd the world's. With the same turn and amount, the
// first goes from x = 1 to x = 3 and the second to z = 2. ScaleBy multiplies each axis: 2 * 2, 3 *
// 2 and 4 * 0.5.
TEST_F(TweenTest, ByAndAddWorkInTheirOwnAxes) {
  GameObject* o = Make("o", glm::vec3(1, 0, 0));
  o->transform().SetEulerAngles(glm::vec3(0, 90, 0));  // facing +x
  tweens.MoveBy(o, glm::vec3(0, 0, 2), Linear(0.25f));
  GameObject* p = Make("p", glm::vec3(1, 0, 0));
  p->transform().SetEulerAngles(glm::vec3(0, 90, 0));
  tweens.MoveAdd(p, glm::vec3(0, 0, 2), Linear(0.25f));
  GameObject* s = Make("s");
  s->transform().SetLocalScale(glm::vec3(2, 3, 4));
  tweens.ScaleBy(s, glm::vec3(2, 2, 0.5f), Linear(0.25f));
  Frames(16);
  const glm::vec3 moved = o->transform().position();
  // Compared with a tolerance, unlike p, because this offset has passed through a rotation.
  EXPECT_NEAR(moved.x, 3.0f, 1e-5);
  EXPECT_NEAR(moved.z, 0.0f, 1e-5);
  EXPECT_EQ(p->transform().position(), glm::vec3(1, 0, 2));
  EXPECT_EQ(s->transform().localScale(), glm::vec3(4, 6, 2));
}

TEST_F(TweenTest, SomeAxesLeaveTheOthersToWhoeverSetsThem) {
  GameObject* camera = Make("camera", glm::vec3(1, 2, 123.29f));
  TweenArgs a = Linear(0.5f);
  // The zeros given for x and y in the goal are ignored.
  a.axes = Axis::Z;
  tweens.MoveTo(camera, glm::vec3(0, 0, 119.0f), a);
  Frames(16);
  // Stands in for other code that steers x and y during the tween. It passes the current z back so
  // as not to disturb it, and the tween must not restore the old x and y.
  camera->transform().SetPosition(glm::vec3(7, 8, camera->transform().position().z));
  Frames(16);
  EXPECT_EQ(camera->transform().position(), glm::vec3(7, 8, 119.0f));
}

// Checks the swing through frame 31 of 32, then the exact rest position in the last frame. Axes
// with an amount of 0 must not move at all.
TEST_F(TweenTest, ShakeAndPunchSwingThenSettleWhereTheyStarted) {
  GameObject* badge = Make("badge", glm::vec3(0, 0, 5));
  badge->transform().SetLocalScale(glm::vec3(3));
  tweens.ShakePosition(badge, glm::vec3(0.5f, 0, 0), Linear(0.5f));
  tweens.PunchScale(badge, glm::vec3(1, 1, 0), Linear(0.5f));
  bool shook = false, punched = false;
  for (int i = 0; i < 31; ++i) {
    Frames(1);
    const glm::vec3 p = badge->transform().position();
    EXPECT_LE(std::abs(p.x), 0.5f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, 5.0f);
    // Gathered over all frames, since a single one may happen to fall where the swing crosses
    // zero.
    shook |= p.x != 0.0f;
    punched |= badge->transform().localScale().x != 3.0f;
    EXPECT_EQ(badge->transform().localScale().z, 3.0f);
  }
  EXPECT_TRUE(shook);
  EXPECT_TRUE(punched);
  Frames(1);
  EXPECT_EQ(badge->transform().position(), glm::vec3(0, 0, 5));
  EXPECT_EQ(badge->transform().localScale(), glm::vec3(3));
}

// A shake starting from no rotation may turn at most 2 degrees either way on each axis.
TEST_F(TweenTest, ShakeRotationStaysWithinItsAmount) {
  GameObject* badge = Make("badge");
  tweens.ShakeRotation(badge, glm::vec3(2), Linear(0.5f));
  for (int i = 0; i < 31; ++i) {
    Frames(1);
    const glm::vec3 e = badge->transform().eulerAngles();
    for (int k = 0; k < 3; ++k) {
      // Angles are read back between 0 and 360, so a small negative turn shows up near the top:
      // 359 means -1.
      const float off = e[k] > 180.0f ? e[k] - 360.0f : e[k];
      // The extra 1e-3 allows for rounding when a rotation is turned back into angles.
      EXPECT_LE(std::abs(off), 2.0f + 1e-3f) << k;
    }
  }
  Frames(1);
  EXPECT_NEAR(glm::length(badge->transform().eulerAngles()), 0.0f, 1e-3);
}

}  // namespace
