// Step routines: every kind of wait, nesting, and the end of a routine with
// its owner.
#include <stdexcept>

#include "probe.h"

using namespace enginetest;
using eng::Routine;
using eng::Wait;

namespace {

// Base for every suite below. Once and Note need the engine and trace of the fixture, and a
// routine holds only a pointer to it, so each routine has to end its work before the test body's
// fixture goes.
class Routines : public EngineTest {
 protected:
  // Notes "<tag> <frame>" before and after one wait.
  Routine Once(Wait w, std::string tag) {
    // The wait and the tag are taken by value, so they live in the routine's own frame across the
    // suspension. A reference to the caller's temporary string would dangle by the time "resumed"
    // is written.
    Note(tag + " start");
    co_await std::move(w);
    Note(tag + " resumed");
  }
  // Adds the frame number, so one string proves both the event and its time. Before the first Step
  // the count is 0, hence the "@0" lines in tests that start a routine outside any frame.
  void Note(const std::string& what) { trace.Add(what + " @" + std::to_string(engine.time().frameCount())); }
};

// The wait is held as a function, not as a value, so that it is made inside frame 1's Update, when
// the routine starts.
struct WaitCase {
  const char* name;
  std::function<Wait()> wait;
  float timeScale;
  long resumeFrame;  // 0: never within the run
};

class EachWait : public Routines, public ::testing::WithParamInterface<WaitCase> {};

// Started in frame 1's Update (game clock at 1/64 s), run for 12 frames.
TEST_P(EachWait, ResumesInTheExpectedFrame) {
  const WaitCase& c = GetParam();
  engine.time().timeScale = c.timeScale;
  Probe* p = MakeProbe("o", "p");
  p->onUpdate = [&](Probe& self) {
    if (self.frame() == 1) self.StartCoroutine(Once(c.wait(), "r"));
  };
  Frames(12);
  EXPECT_TRUE(trace.Has("r start @1"));
  if (c.resumeFrame)
    EXPECT_TRUE(trace.Has("r resumed @" + std::to_string(c.resumeFrame)))
        << ::testing::PrintToString(trace.lines);
  else
    EXPECT_EQ(trace.Count("r start @1"), 1) << "and nothing else";
  if (!c.resumeFrame) {
    for (auto& l : trace.lines) EXPECT_EQ(l.find("resumed"), std::string::npos) << l;
  }
}

// Update is step 4 and routines resume in step 5, yet a wait of zero or negative seconds started
// in Update ends in frame 2, not in frame 1. The fixed step comes before Update, so that wait
// cannot end in frame 1 either. With a time scale of 0 no fixed step is made, while real seconds
// go on counting.
INSTANTIATE_TEST_SUITE_P(
    Routines, EachWait,
    ::testing::Values(
        // 1/64 + 0.05 = 0.065625 s; frame 5 ends at 0.078125 s
        WaitCase{"Seconds", [] { return eng::WaitForSeconds(0.05); }, 1.0f, 5},
        WaitCase{"ZeroSeconds", [] { return eng::WaitForSeconds(0); }, 1.0f, 2},
        WaitCase{"NegativeSeconds", [] { return eng::WaitForSeconds(-1); }, 1.0f, 2},
        WaitCase{"SecondsPaused", [] { return eng::WaitForSeconds(0.05); }, 0.0f, 0},
        WaitCase{"NextFrame", [] { return eng::WaitForNextFrame(); }, 1.0f, 2},
        WaitCase{"NextFramePaused", [] { return eng::WaitForNextFrame(); }, 0.0f, 2},
        WaitCase{"EndOfFrame", [] { return eng::WaitForEndOfFrame(); }, 1.0f, 1},
        WaitCase{"EndOfFramePaused", [] { return eng::WaitForEndOfFrame(); }, 0.0f, 1},
        // frame 1 left 1/64 s in the accumulator; frame 2 makes a fixed step
        WaitCase{"FixedStep", [] { return eng::WaitForFixedUpdate(); }, 1.0f, 2},
        WaitCase{"FixedStepPaused", [] { return eng::WaitForFixedUpdate(); }, 0.0f, 0},
        WaitCase{"RealSeconds", [] { return eng::WaitForSecondsRealtime(0.05); }, 1.0f, 5},
        WaitCase{"RealSecondsPaused", [] { return eng::WaitForSecondsRealtime(0.05); }, 0.0f, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, WaitsSitAtTheirPlacesInTheFrame) {
  engine.AddService<PhaseRecorder>(&trace);
  Probe* p = MakeProbe("o", "p");
  // Started in an order unlike the one they resume in, so the trace shows the place of each wait
  // and not the order of starting.
  p->onUpdate = [this](Probe& self) {
    if (self.frame() != 1) return;
    self.StartCoroutine(Once(eng::WaitForEndOfFrame(), "eof"));
    self.StartCoroutine(Once(eng::WaitForFixedUpdate(), "fixed"));
    self.StartCoroutine(Once(eng::WaitForNextFrame(), "next"));
  };
  Frames(2);
  // end of frame: after drawing in the same frame
  EXPECT_LT(trace.IndexOf("phase:Draw"), trace.IndexOf("eof resumed @1"));
  EXPECT_LT(trace.IndexOf("eof resumed @1"), trace.IndexOf("phase:EndOfFrame"));
  // fixed step: after the physics step and contacts, before Update
  const long fixed = trace.IndexOf("fixed resumed @2");
  EXPECT_GT(fixed, 0);
  EXPECT_EQ(trace.lines[fixed - 1], "phase:Contacts");
  // The search begins at the resumed line because frame 1 has already written a "p:Update"; a
  // plain IndexOf would find that one.
  EXPECT_LT(fixed, static_cast<long>(std::find(trace.lines.begin() + fixed, trace.lines.end(), "p:Update") -
                                     trace.lines.begin()));
  // next frame: step 5, after Update, before the tweens
  const long next = trace.IndexOf("next resumed @2");
  EXPECT_EQ(trace.lines[next + 1], "phase:Tweens");
}

TEST_F(Routines, WaitUntilResumesInTheFirstFrameItsConditionHolds) {
  Probe* p = MakeProbe("o", "p");
  bool open = false;
  int asked = 0;
  // Starting the routine does not ask the condition: after the start and three frames the count is
  // 3, not 4.
  p->StartCoroutine(Once(eng::WaitUntil([&] {
                           ++asked;
                           return open;
                         }),
                         "until"));
  Frames(3);
  EXPECT_FALSE(trace.Has("until resumed @3"));
  EXPECT_EQ(asked, 3);  // asked once per frame
  open = true;
  Frames(1);
  EXPECT_TRUE(trace.Has("until resumed @4"));
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  Probe* p = MakeProbe("o", "p");
  // A lambda's captures live in the lambda object, not in the routine's frame. It must therefore
  // outlive the routine: inner is kept as a copy in outer, and outer is a local that stays until
  // the frames have run.
  auto inner = [this]() -> Routine {
    Note("inner start");
    co_await eng::WaitForNextFrame();
    Note("inner middle");
    co_await eng::WaitForNextFrame();
    Note("inner end");
  };
  auto outer = [this, inner]() -> Routine {
    Note("outer start");
    co_await inner();
    Note("outer after inner");
    co_await inner();
    Note("outer end");
  };
  p->StartCoroutine(outer());
  Frames(5);
  // Only Note writes an '@', so this drops the probe's own callback lines.
  Lines notes;
  for (auto& l : trace.lines)
    if (l.find('@') != std::string::npos) notes.push_back(l);
  // No frame is lost at the joins: in frame 2 the first inner ends, outer goes on and the second
  // inner starts. Two inners with two waits each end in frame 4.
  EXPECT_EQ(notes, (Lines{"outer start @0", "inner start @0", "inner middle @1", "inner end @2",
                          "outer after inner @2", "inner start @2", "inner middle @3", "inner end @4",
                          "outer end @4"}));
}

TEST_F(Routines, ExceptionInsideARoutineIsLoggedAndEndsIt) {
  Probe* p = MakeProbe("o", "p");
  auto failing = [this]() -> Routine {
    co_await eng::WaitForNextFrame();
    throw std::runtime_error("routine fault");
    Note("unreachable");
  };
  auto outer = [this, failing]() -> Routine {
    co_await failing();
    Note("outer went on");
  };
  p->StartCoroutine(outer());
  Frames(3);
  // The fault passes through outer, which does not catch it, and is logged under the component's
  // type and its object's name.
  EXPECT_TRUE(engine.log().HasLine("Exception in Probe.routine on 'o': routine fault"));
  EXPECT_FALSE(trace.Has("outer went on @1"));
  EXPECT_EQ(trace.Count("p:LateUpdate"), 3);  // the frame went on
}

TEST_F(Routines, OuterRoutineMayCatchWhatItsInnerThrows) {
  Probe* p = MakeProbe("o", "p");
  auto failing = []() -> Routine {
    co_await eng::WaitForNextFrame();
    throw std::runtime_error("inner fault");
  };
  auto outer = [this, failing]() -> Routine {
    try {
      co_await failing();
    } catch (const std::exception& e) {
      Note(std::string("caught ") + e.what());
    }
  };
  p->StartCoroutine(outer());
  Frames(2);
  EXPECT_TRUE(trace.Has("caught inner fault @1"));
  // An exception caught by the outer routine never reaches the engine, so nothing is logged.
  EXPECT_FALSE(engine.log().Contains("Exception"));
}

struct EndCase {
  const char* name;
  std::function<void(Engine&, Probe& owner)> end;
};

class RoutineEnds : public Routines, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RoutineEnds, NeverResumesAfterItsOwnerGoes) {
  Probe* owner = MakeProbe("owner", "p");
  // Due at 0.05 s, which is frame 4 (0.0625 s). The owner goes after frame 1, and the twenty
  // frames that follow run well past the due time.
  owner->StartCoroutine(Once(eng::WaitForSeconds(0.05), "r"));
  Frames(1);
  GetParam().end(engine, *owner);
  Frames(20);
  for (auto& l : trace.lines) EXPECT_EQ(l.find("resumed"), std::string::npos) << l;
}

INSTANTIATE_TEST_SUITE_P(
    Routines, RoutineEnds,
    ::testing::Values(EndCase{"ObjectDestroyed", [](Engine& e, Probe& p) { e.Destroy(p.gameObject()); }},
                      EndCase{"ComponentDestroyed", [](Engine& e, Probe& p) { e.Destroy(&p); }},
                      EndCase{"Deactivated",
                              [](Engine&, Probe& p) {
                                // Switching the object back on must not revive the routine.
                                p.gameObject()->SetActive(false);
                                p.gameObject()->SetActive(true);
                              }},
                      EndCase{"ParentDeactivated",
                              [](Engine& e, Probe& p) {
                                // The owner's own active flag is left alone; it goes inactive only
                                // through its parent.
                                GameObject* parent = e.CreateObject("parent");
                                p.transform()->SetParent(&parent->transform());
                                parent->SetActive(false);
                              }},
                      EndCase{"StopAll", [](Engine&, Probe& p) { p.StopAllCoroutines(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, DisabledOwnerKeepsItsRoutines) {
  Probe* owner = MakeProbe("owner", "p");
  owner->StartCoroutine(Once(eng::WaitForNextFrame(), "r"));
  // Disabling the component is weaker than deactivating its object, which ends the routines.
  owner->SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(trace.Has("r resumed @1"));
}

TEST_F(Routines, RoutineBelongsToTheComponentItIsStartedOn) {
  Probe* caller = MakeProbe("caller", "caller");
  Probe* host = MakeProbe("host", "host");
  host->StartCoroutine(Once(eng::WaitForSeconds(0.05), "on host"));
  caller->StartCoroutine(Once(eng::WaitForSeconds(0.05), "on caller"));
  engine.Destroy(caller->gameObject());  // the caller goes; the host's routine stays
  Frames(5);
  EXPECT_TRUE(trace.Has("on host resumed @4"));
  EXPECT_FALSE(trace.Has("on caller resumed @4"));

  // Started in frame 5 at 0.078125 s, so due at 0.128125 s, in frame 9. The five frames below
  // reach frame 10, so a routine that survived would show.
  host->StartCoroutine(Once(eng::WaitForSeconds(0.05), "second"));
  host->gameObject()->SetActive(false);
  Frames(5);
  EXPECT_EQ(trace.Count("second start @5"), 1);
  for (auto& l : trace.lines) EXPECT_EQ(l.rfind("second resumed", 0), std::string::npos);
}

TEST_F(Routines, StopCoroutineEndsOnlyThatOne) {
  Probe* p = MakeProbe("o", "p");
  const eng::RoutineId a = p->StartCoroutine(Once(eng::WaitForNextFrame(), "a"));
  p->StartCoroutine(Once(eng::WaitForNextFrame(), "b"));
  // 0 is the id given when no routine was started.
  EXPECT_NE(a, 0u);
  p->StopCoroutine(a);
  Frames(2);
  EXPECT_FALSE(trace.Has("a resumed @1"));
  EXPECT_TRUE(trace.Has("b resumed @1"));
}

TEST_F(Routines, StartingOnAnInactiveObjectLogsAndRunsNothing) {
  Probe* p = MakeProbe("o", "p");
  p->gameObject()->SetActive(false);
  // Once is called before StartCoroutine can refuse, yet "r start" is not written: a routine's
  // body runs nothing until it is started.
  EXPECT_EQ(p->StartCoroutine(Once(eng::WaitForNextFrame(), "r")), 0u);
  EXPECT_FALSE(trace.Has("r start @0"));
  EXPECT_TRUE(engine.log().Contains("Coroutine couldn't be started"));
}

TEST_F(Routines, RoutineThatStopsItselfDoesNotResume) {
  Probe* p = MakeProbe("o", "p");
  auto self = [this, p]() -> Routine {
    Note("run");
    // The routine is running while it is stopped. The body still goes on to its next co_await, and
    // from there it does not come back.
    p->StopAllCoroutines();
    co_await eng::WaitForNextFrame();
    Note("after stop");
  };
  p->StartCoroutine(self());
  Frames(3);
  EXPECT_TRUE(trace.Has("run @0"));
  EXPECT_FALSE(trace.Has("after stop @1"));
}

}  // namespace
