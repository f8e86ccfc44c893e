// The frame clock, input sampling and the random source.
#include <climits>
#include <set>

#include "probe.h"

using namespace enginetest;
using eng::InputEvent;
using eng::TouchPhase;

namespace {

// ------------------------------------------------------------------ time --

class Clock : public EngineTest {
 protected:
  // Counts the FixedUpdate calls over the whole test; tests that need a difference take a reading
  // first.
  int fixedSteps = 0;
  std::vector<float> fixedDeltas, updateDeltas;
  // The same deltaTime() call is recorded from both callbacks, so the tests can show that its
  // value depends on which of them is running.
  void SetUp() override {
    Probe* p = MakeProbe("clock", "c");
    p->onFixed = [this](Probe& self) {
      ++fixedSteps;
      fixedDeltas.push_back(self.time().deltaTime());
    };
    p->onUpdate = [this](Probe& self) { updateDeltas.push_back(self.time().deltaTime()); };
  }
};

TEST_F(Clock, FrameTimeOneSixtyFourthIsExact) {
  Frames(64);
  EXPECT_EQ(engine.time().time(), 1.0);
  EXPECT_EQ(engine.time().unscaledTime(), 1.0);
  EXPECT_EQ(engine.time().frameCount(), 64);
  for (float d : updateDeltas) EXPECT_EQ(d, 0.015625f);
  EXPECT_EQ(fixedSteps, 50);                        // 1 s of 0.02 s steps
  for (float d : fixedDeltas) EXPECT_EQ(d, 0.02f);  // read inside FixedUpdate
  EXPECT_EQ(engine.time().fixedDeltaTime(), 0.02f);
}

TEST_F(Clock, DeltaIsCappedAtAThirdOfASecondThenScaled) {
  engine.Step(1.0);  // a long stall
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_NEAR(engine.time().time(), 1.0 / 3.0, 1e-6);
  EXPECT_EQ(engine.time().realtimeSinceStartup(), 1.0);  // the real clock keeps real time
  // Sixteen steps use 0.32 s of the capped 0.333 s; a seventeenth would need 0.34 s.
  EXPECT_EQ(fixedSteps, 16);                             // 0.333 s of 0.02 s steps
  engine.time().timeScale = 0.5f;
  engine.Step(kFrame);
  EXPECT_EQ(engine.time().deltaTime(), 0.0078125f);
  EXPECT_EQ(engine.time().unscaledDeltaTime(), 0.015625f);
  // The cap comes before the scale: 2 s is cut to 1/3 s and then halved to 1/6. Scaling first
  // would give 1 s, cut to 1/3.
  engine.Step(2.0);
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 1.0f / 6.0f);
}

TEST_F(Clock, TimeScaleZeroStopsTheGameClockAndTheFixedSteps) {
  // Three frames make 0.046875 s: two fixed steps, with 0.006875 s left in the accumulator. That
  // remainder matters at the end of the test.
  Frames(3);
  const int stepsBefore = fixedSteps;
  const double gameBefore = engine.time().time();
  engine.time().timeScale = 0;
  Frames(100);
  EXPECT_EQ(fixedSteps, stepsBefore);
  EXPECT_EQ(engine.time().time(), gameBefore);
  EXPECT_EQ(updateDeltas.back(), 0.0f);
  EXPECT_EQ(engine.time().unscaledDeltaTime(), 0.015625f);
  // The unscaled clock counts the 100 stopped frames too: 3 + 100.
  EXPECT_EQ(engine.time().unscaledTime(), 103 * kFrame);
  // Back at scale 1, the accumulator carries on from where it stopped.
  engine.time().timeScale = 1;
  // With the first 3 frames this makes 64 at scale 1, so 50 steps in all. Had the remainder been
  // dropped at the stop, 61 frames (0.953 s) would give 47 steps, and 49 in total.
  Frames(61);
  EXPECT_EQ(fixedSteps, 50);
}

// ----------------------------------------------------------------- input --

InputEvent TouchDown(int finger, glm::vec2 p) { return {InputEvent::Type::TouchDown, finger, p}; }
InputEvent TouchMove(int finger, glm::vec2 p) { return {InputEvent::Type::TouchMove, finger, p}; }
InputEvent TouchUp(int finger, glm::vec2 p) { return {InputEvent::Type::TouchUp, finger, p}; }
// The braces fill InputEvent in member order: type, finger, position, name, then the axis value
// and the tilt. A key has no finger or position, so those are left at zero.
InputEvent Key(bool down, const std::string& k) {
  return {down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, 0, {}, k};
}

// Push queues events and each Sample stands for one frame. A press and its release can't both show
// in one frame, so the release is held back until the next sample; otherwise a quick tap would be
// lost.
TEST(InputSampling, TapBetweenTwoSamplesBeginsInOneFrameAndEndsInTheNext) {
  eng::Input in;
  in.Push(TouchDown(0, {100, 200}));
  in.Push(TouchUp(0, {100, 200}));
  in.Sample();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).position, glm::vec2(100, 200));
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.GetMouseButton(0));
  EXPECT_FALSE(in.GetMouseButtonUp(0));
  in.Sample();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  // An ended touch is reported for one sample and then leaves the list.
  in.Sample();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.GetMouseButtonUp(0));
}

TEST(InputSampling, TouchPhasesAcrossFrames) {
  eng::Input in;
  // Finger 2 is read below through GetTouch(0): the argument is a place in the list of touches,
  // not a finger id.
  in.Push(TouchDown(2, {10, 10}));
  in.Sample();
  in.Sample();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  in.Push(TouchMove(2, {15, 12}));
  in.Push(TouchMove(2, {20, 14}));
  in.Sample();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // Both moves fall in one sample, so the delta runs from the last sampled place to the final one:
  // (20,14) - (10,10).
  EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(10, 4));
  EXPECT_EQ(in.GetTouch(0).fingerId, 2);
  in.Sample();
  EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(0, 0));
}

TEST(InputSampling, FirstTouchDrivesThePrimaryPointerWhateverItsFingerId) {
  eng::Input in;
  in.Push(TouchDown(3, {50, 60}));
  in.Sample();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_EQ(in.mousePosition(), glm::vec2(50, 60));
  in.Push(TouchDown(0, {500, 600}));  // a second finger: not the pointer
  in.Push(TouchMove(0, {510, 610}));
  in.Sample();
  EXPECT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.mousePosition(), glm::vec2(50, 60));
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  in.Push(TouchMove(3, {55, 65}));
  in.Sample();
  EXPECT_EQ(in.mousePosition(), glm::vec2(55, 65));
  in.Push(TouchUp(0, {510, 610}));  // the second finger lifts: the pointer stays down
  in.Sample();
  EXPECT_TRUE(in.GetMouseButton(0));
  in.Push(TouchUp(3, {55, 65}));
  in.Sample();
  EXPECT_TRUE(in.GetMouseButtonUp(0));
}

TEST(InputSampling, SameFingerEndingAndBeginningInOneSampleIsSeenInOrder) {
  eng::Input in;
  in.Push(TouchDown(0, {1, 1}));
  in.Sample();
  // A touch shows one phase per sample, so the new press has to wait for the sample after the
  // release. Merging the two would hide the end of the first tap or the start of the second.
  in.Push(TouchUp(0, {1, 1}));
  in.Push(TouchDown(0, {9, 9}));  // a second tap before the next sample
  in.Sample();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  in.Sample();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).position, glm::vec2(9, 9));
  EXPECT_TRUE(in.GetMouseButtonDown(0));
}

TEST(InputSampling, KeysDownHeldUp) {
  eng::Input in;
  in.Push(Key(true, "Escape"));  // the device back key
  in.Sample();
  EXPECT_TRUE(in.GetKeyDown("Escape"));
  EXPECT_TRUE(in.GetKey("Escape"));
  EXPECT_TRUE(in.anyKeyDown());
  EXPECT_FALSE(in.GetKeyUp("Escape"));
  in.Sample();
  EXPECT_FALSE(in.GetKeyDown("Escape"));
  EXPECT_TRUE(in.GetKey("Escape"));
  in.Push(Key(false, "Escape"));
  in.Sample();
  EXPECT_TRUE(in.GetKeyUp("Escape"));
  EXPECT_FALSE(in.GetKey("Escape"));
  in.Sample();
  EXPECT_FALSE(in.GetKeyUp("Escape"));
  // Pressed and released between two samples: down in one frame, up in the next.
  in.Push(Key(true, "Space"));
  in.Push(Key(false, "Space"));
  in.Sample();
  EXPECT_TRUE(in.GetKeyDown("Space"));
  EXPECT_FALSE(in.GetKeyUp("Space"));
  in.Sample();
  EXPECT_TRUE(in.GetKeyUp("Space"));
  // A key that has had no event reads as up.
  EXPECT_FALSE(in.GetKey("Unknown"));
}

TEST(InputSampling, AxesButtonsAndTilt) {
  eng::Input in;
  in.Push({InputEvent::Type::Axis, 0, {}, "Horizontal", 2.0f});
  in.Push({InputEvent::Type::ButtonDown, 0, {}, "Jump"});
  in.Push({InputEvent::Type::Tilt, 0, {}, "", 0, {0.1f, 0.2f, -0.9f}});
  in.Sample();
  EXPECT_EQ(in.GetRawAxis("Horizontal"), 1.0f);  // clamped to -1..1
  EXPECT_TRUE(in.GetRawButtonDown("Jump"));
  EXPECT_EQ(in.acceleration(), glm::vec3(0.1f, 0.2f, -0.9f));
  in.Sample();
  // Held state lasts without new events, while the "down" answer is good for one sample.
  EXPECT_TRUE(in.GetRawButton("Jump"));
  EXPECT_FALSE(in.GetRawButtonDown("Jump"));
  EXPECT_EQ(in.GetRawAxis("Vertical"), 0.0f);
}

TEST_F(Clock, InputIsSampledAtTheStartOfTheFrame) {
  std::vector<bool> seen;
  // The fixture's own probe is reused, and its recording callback is replaced by the one below.
  Probe* p = engine.FindObjectOfType<Probe>();
  p->onUpdate = [&seen](Probe& self) { seen.push_back(self.input().GetKeyDown("A")); };
  engine.input().Push(Key(true, "A"));
  // The first Update already sees the key pushed before the frame, so sampling comes before
  // Update. In the second frame the key is still held, but no longer newly down.
  Frames(2);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// ---------------------------------------------------------------- random --

TEST(RandomSource, IntegerRangesExcludeTheMaximum) {
  eng::Random r(3);
  std::set<int> seen;
  // With 2000 draws from three values, missing one is practically impossible, and the fixed seed
  // makes each run the same.
  for (int i = 0; i < 2000; ++i) seen.insert(r.Range(0, 3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  seen.clear();
  for (int i = 0; i < 2000; ++i) seen.insert(r.Range(-2, 1));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0}));
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(r.Range(5, 4), 5);
  for (int i = 0; i < 100; ++i) {  // the widest range: no overflow
    // The width of this range, 2^32 - 1, doesn't fit in an int, so it can't be worked out as a
    // plain int difference.
    const int v = r.Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
  }
}

TEST(RandomSource, FloatRangesIncludeBothEnds) {
  eng::Random r(3);
  // Each starts at the opposite end, so the first draw replaces them.
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    const float v = r.Range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    // Here scaling and adding can round, which could push a result just past the upper end.
    const float w = r.Range(-3.0f, 0.1f);
    ASSERT_GE(w, -3.0f);
    ASSERT_LE(w, 0.1f);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomSource, SameSeedSameSequence) {
  eng::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // |= doesn't short-circuit, so c draws on every pass and keeps in step with a and b. One
    // difference is enough, since two seeds may agree on single draws by chance.
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
  Engine e1(9), e2(9);
  EXPECT_EQ(e1.random().Range(0.0f, 1.0f), e2.random().Range(0.0f, 1.0f));
  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Next(), b.Next());
}

}  // namespace
