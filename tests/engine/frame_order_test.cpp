// The order of one frame, watched through probes, a phase recorder and a
// preference store that notes its commits.
#include "probe.h"

using namespace enginetest;
using eng::Routine;

namespace {

class FrameOrder : public EngineTest {};

TEST_F(FrameOrder, OneFrameRunsTheCallbacksInOrder) {
  LoadNow("S", [this](Engine& e) { AddProbe(e.CreateObject("a"), "r"); });
  EXPECT_EQ(trace.lines, (Lines{"r:Awake", "r:OnEnable", "r:OnSceneLoaded S"}));
  trace.Clear();
  engine.Step(0.02);
  EXPECT_EQ(trace.lines, (Lines{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate", "r:OnGUI"}));
}

// Reads whether Space went down this frame, in its Start.
struct KeyReader : Component {
  Trace* trace = nullptr;
  void Start() override {
    trace->Add(std::string("k:Start space=") + (input().GetKeyDown("Space") ? "1" : "0"));
  }
};

Routine Mark(Trace* t, std::string what, eng::Wait w) {
  co_await std::move(w);
  t->Add(what);
}

// Everything a frame does, in one frame: input is sampled before Start; the
// fixed step (FixedUpdate, physics, contacts, fixed-step routines); Update;
// due calls by name, then routines; tweens; animation; LateUpdate; OnGUI, then
// drawing, then end-of-frame routines; destruction; the scene change; the
// end-of-frame services; the store commit.
TEST_F(FrameOrder, AllElevenStepsInOrder) {
  engine.AddService<PhaseRecorder>(&trace);
  engine.SetPrefs(std::make_unique<CommitRecorder>(&trace));
  engine.scenes().Register("B", [this](Engine& e) { AddProbe(e.CreateObject("n"), "n"); });
  LoadNow("A", [this](Engine& e) {
    Probe* a = AddProbe(e.CreateObject("a"), "a");
    AddProbe(e.CreateObject("victim"), "v");
    a->onUpdate = [this](Probe& p) {
      if (p.frame() == 1) {
        p.StartCoroutine(Mark(&trace, "routine:next-frame", eng::WaitForNextFrame()));
        p.gameObject()->AddComponent<KeyReader>()->trace = &trace;  // starts in frame 2
        return;
      }
      p.Invoke("Ping", 0.0f);
      p.StartCoroutine(Mark(&trace, "routine:end-of-frame", eng::WaitForEndOfFrame()));
      engine.Destroy(engine.Find("victim"));
      engine.LoadScene("B");
    };
    a->onFixed = [this](Probe& p) {
      if (p.frame() == 2) p.StartCoroutine(Mark(&trace, "routine:fixed", eng::WaitForFixedUpdate()));
    };
  });
  engine.Step(kFrame);  // frame 1: 1/64 s, too short for a fixed step
  trace.Clear();
  engine.input().Push({eng::InputEvent::Type::KeyDown, 0, {}, "Space"});
  engine.Step(kFrame);                        // frame 2: the accumulator now holds one fixed step
  const Lines expected = {"k:Start space=1",  // 1, 2
                          "a:FixedUpdate",
                          "v:FixedUpdate",
                          "phase:PhysicsStep",
                          "phase:Contacts",
                          "routine:fixed",  // 3
                          "a:Update",       // 4 (the victim, marked by a's Update, gets no Update)
                          "a:Ping",
                          "routine:next-frame",  // 5
                          "phase:Tweens",        // 6
                          "phase:Animation",     // 7
                          "a:LateUpdate",        // 8
                          "a:OnGUI",
                          "phase:Draw",
                          "routine:end-of-frame",  // 9
                          "v:OnDisable",
                          "v:OnDestroy",  // 10
                          "phase:SceneUnloading",
                          "a:OnDisable",
                          "a:OnDestroy",  // 11
                          "n:Awake",
                          "n:OnEnable",
                          "n:OnSceneLoaded B",
                          "phase:EndOfFrame",
                          "commit"};
  EXPECT_EQ(trace.lines, expected);
  EXPECT_EQ(engine.activeSceneName(), "B");
  trace.Clear();
  engine.Step(kFrame);
  EXPECT_EQ(trace.lines.front(), "n:Start");  // the new scene starts in the next frame's step 2
}

TEST_F(FrameOrder, StartComesBeforeTheFirstUpdate) {
  // An object switched on after Start ran gets its Start in the next frame,
  // before its first Update, and no frame callback before that.
  Probe* a = MakeProbe("a", "a");
  GameObject* lateObj = engine.CreateObject("late");
  lateObj->SetActive(false);
  Probe* late = AddProbe(lateObj, "late");
  a->onUpdate = [late](Probe& p) {
    if (p.frame() == 2) late->gameObject()->SetActive(true);
  };
  Frames(2);
  EXPECT_EQ(Only("late:"), (Lines{"late:Awake", "late:OnEnable"}));
  trace.Clear();
  Frames(1);
  EXPECT_EQ(Only("late:"),
            (Lines{"late:Start", "late:FixedUpdate", "late:Update", "late:LateUpdate", "late:OnGUI"}));
}

TEST_F(FrameOrder, ComponentCreatedDuringStartStartsInTheSameStep) {
  Probe* a = MakeProbe("a", "a");
  a->onStart = [this](Probe&) { MakeProbe("s", "s"); };
  engine.Step(0.02);
  EXPECT_EQ(trace.lines, (Lines{"a:Awake", "a:OnEnable", "a:Start", "s:Awake", "s:OnEnable", "s:Start",
                                "a:FixedUpdate", "s:FixedUpdate", "a:Update", "s:Update", "a:LateUpdate",
                                "s:LateUpdate", "a:OnGUI", "s:OnGUI"}));
}

TEST_F(FrameOrder, ObjectSwitchedOnDuringStartStartsInTheSameStep) {
  Probe* hidden = MakeProbe("hidden", "h");
  hidden->gameObject()->SetActive(false);
  Probe* a = MakeProbe("a", "a");  // after `hidden` in creation order
  a->onStart = [hidden](Probe&) { hidden->gameObject()->SetActive(true); };
  engine.Step(0.02);
  EXPECT_LT(trace.IndexOf("h:Start"), trace.IndexOf("a:FixedUpdate"));
  EXPECT_TRUE(trace.Has("h:Update"));
}

TEST_F(FrameOrder, ComponentCreatedDuringAStepIsCalledByItNextFrame) {
  // Created in FixedUpdate, Update and LateUpdate: each awakes at once and
  // starts (then gets its frame callbacks) in the next frame.
  Probe* a = MakeProbe("a", "a");
  a->onFixed = [this](Probe& p) {
    if (p.frame() == 1) MakeProbe("f", "f");
  };
  a->onUpdate = [this](Probe& p) {
    if (p.frame() == 1) MakeProbe("u", "u");
  };
  a->onLate = [this](Probe& p) {
    if (p.frame() == 1) MakeProbe("l", "l");
  };
  engine.Step(0.02);
  for (const char* id : {"f", "u", "l"})
    EXPECT_EQ(Only(std::string(id) + ":"), (Lines{std::string(id) + ":Awake", std::string(id) + ":OnEnable"}))
        << id;
  trace.Clear();
  engine.Step(0.02);
  EXPECT_EQ(trace.lines, (Lines{"f:Start", "u:Start", "l:Start", "a:FixedUpdate", "f:FixedUpdate",
                                "u:FixedUpdate", "l:FixedUpdate", "a:Update", "f:Update", "u:Update",
                                "l:Update", "a:LateUpdate", "f:LateUpdate", "u:LateUpdate", "l:LateUpdate",
                                "a:OnGUI", "f:OnGUI", "u:OnGUI", "l:OnGUI"}));
}

TEST_F(FrameOrder, ComponentEnabledDuringAStepIsCalledByItNextFrame) {
  Probe* a = MakeProbe("a", "a");
  Probe* b = MakeProbe("b", "b");  // after a: an enable by a's Update lands before b's turn
  engine.Step(0.02);
  b->SetEnabled(false);
  a->onUpdate = [b](Probe&) { b->SetEnabled(true); };
  trace.Clear();
  engine.Step(0.02);
  // Enabled during step 4: not called by step 4 this frame, but enabled when
  // step 8 began.
  EXPECT_EQ(Only("b:"), (Lines{"b:OnEnable", "b:LateUpdate", "b:OnGUI"}));
  trace.Clear();
  a->onUpdate = nullptr;
  engine.Step(0.02);
  EXPECT_EQ(Only("b:"), (Lines{"b:FixedUpdate", "b:Update", "b:LateUpdate", "b:OnGUI"}));
}

TEST_F(FrameOrder, ComponentsAreCalledInCreationOrder) {
  std::vector<Probe*> ps;
  for (int i = 0; i < 5; ++i) ps.push_back(MakeProbe("o" + std::to_string(i), std::to_string(i)));
  ps[3]->gameObject()->SetActive(false);  // switched off and on: keeps its place
  ps[3]->gameObject()->SetActive(true);
  Frames(1);
  trace.Clear();
  Frames(1);
  Lines updates;
  for (auto& l : trace.lines)
    if (l.ends_with(":Update")) updates.push_back(l);
  EXPECT_EQ(updates, (Lines{"0:Update", "1:Update", "2:Update", "3:Update", "4:Update"}));
}

}  // namespace
