// Activation: Awake once in a life, OnEnable/OnDisable following the
// hierarchy, objects built inactive waking at their first activation.
#include "probe.h"

using namespace enginetest;

namespace {

// Switches objects and components on and off and compares the callbacks that Probe components
// write to the trace, order included. Objects come about in two ways: MakeProbe on a running
// engine wakes a probe at once if its parents are active, while LoadNow runs a builder whose
// objects wake only after it returns. The second way lets tests change an object between its
// creation and its Awake. Tests clear the trace, or filter it by prefix with Only, to look at one
// step alone.
class Activation : public EngineTest {};

TEST_F(Activation, ParentSwitchesItsChildrenAndAwakeComesOnce) {
  Probe* parent = MakeProbe("p", "p");
  Probe* child = MakeProbe("c", "c", parent->transform());
  EXPECT_EQ(trace.lines, (Lines{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
  trace.Clear();

  parent->gameObject()->SetActive(false);
  EXPECT_EQ(trace.lines, (Lines{"p:OnDisable", "c:OnDisable"}));
  // Each object keeps its own flag, which a parent's change leaves alone; only the state in the
  // hierarchy follows the parent. That is how the child comes back with the parent below.
  EXPECT_TRUE(child->gameObject()->activeSelf());
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  EXPECT_FALSE(child->isActiveAndEnabled());
  trace.Clear();

  Frames(3);  // nothing runs while switched off
  EXPECT_TRUE(trace.lines.empty());

  parent->gameObject()->SetActive(true);
  EXPECT_EQ(trace.lines, (Lines{"p:OnEnable", "c:OnEnable"}));
  EXPECT_TRUE(child->gameObject()->activeInHierarchy());
}

// A page that moves its elements in as it is shown needs them active in its
// own OnEnable; likewise its OnDisable sees them already switched off.
struct SeesChild : eng::Component {
  eng::GameObject* child = nullptr;
  std::vector<bool> seen;
  // Notes the child's state during the callback itself. Checking after SetActive returns could not
  // show whether the subtree was switched before or after the parent was told.
  void OnEnable() override { seen.push_back(child && child->activeInHierarchy()); }
  void OnDisable() override { seen.push_back(child && child->activeInHierarchy()); }
};

TEST_F(Activation, ParentCallbacksSeeTheWholeSubtreeSwitched) {
  eng::GameObject* page = engine.CreateObject("page");
  // Inactive during the setup, so that the first OnEnable comes when child is already set; an
  // earlier one would record an extra false.
  page->SetActive(false);
  eng::GameObject* button = engine.CreateObject("button", &page->transform());
  auto* probe = page->AddComponent<SeesChild>();
  probe->child = button;
  page->SetActive(true);
  page->SetActive(false);
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
}

TEST_F(Activation, ActivatingAnActiveObjectDoesNothing) {
  Probe* parent = MakeProbe("p", "p");
  Probe* child = MakeProbe("c", "c", parent->transform());
  trace.Clear();
  parent->gameObject()->SetActive(true);
  child->gameObject()->SetActive(true);
  EXPECT_TRUE(trace.lines.empty());

  // A child switched on under a switched-off parent stays asleep until the
  // parent comes back.
  child->gameObject()->SetActive(false);
  parent->gameObject()->SetActive(false);
  trace.Clear();
  child->gameObject()->SetActive(true);
  EXPECT_TRUE(trace.lines.empty());
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  parent->gameObject()->SetActive(true);
  EXPECT_EQ(trace.lines, (Lines{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(Activation, BuiltInactiveWakesAtFirstActivationOnly) {
  LoadNow("S", [this](Engine& e) {
    GameObject* o = e.CreateObject("sleeper");
    AddProbe(o, "s");
    o->SetActive(false);
  });
  Frames(3);
  EXPECT_TRUE(Only("s:").empty());

  GameObject* o = engine.FindIncludingInactive("sleeper");
  ASSERT_NE(o, nullptr);
  o->SetActive(true);
  EXPECT_EQ(Only("s:"), (Lines{"s:Awake", "s:OnEnable"}));
  o->SetActive(false);
  o->SetActive(true);
  Frames(1);
  EXPECT_EQ(Only("s:"), (Lines{"s:Awake", "s:OnEnable", "s:OnDisable", "s:OnEnable", "s:Start",
                               "s:FixedUpdate", "s:Update", "s:LateUpdate", "s:OnGUI"}));
}

TEST_F(Activation, ObjectHiddenByAnEarlierAwakeWakesAtItsFirstActivation) {
  LoadNow("S", [this](Engine& e) {
    Probe* ctl = AddProbe(e.CreateObject("controller"), "ctl");
    // The controller is created first and so wakes first. The panel is off by the time its turn
    // comes and must be passed over.
    ctl->onAwake = [](Probe& p) { p.engine().Find("panel")->SetActive(false); };
    AddProbe(e.CreateObject("panel"), "panel");
  });
  // The panel gets neither Awake nor the scene-loaded call; a switched-off object is left out of
  // both.
  EXPECT_EQ(trace.lines, (Lines{"ctl:Awake", "ctl:OnEnable", "ctl:OnSceneLoaded S"}));
  engine.FindIncludingInactive("panel")->SetActive(true);
  EXPECT_EQ(Only("panel:"), (Lines{"panel:Awake", "panel:OnEnable"}));
}

TEST_F(Activation, ObjectShownByAnEarlierAwakeWakesOnce) {
  LoadNow("S", [this](Engine& e) {
    Probe* ctl = AddProbe(e.CreateObject("controller"), "ctl");
    // This switches the panel on while the load is still waking objects. The load must not give it
    // a second Awake or OnEnable when it gets there.
    ctl->onAwake = [](Probe& p) { p.engine().FindIncludingInactive("panel")->SetActive(true); };
    GameObject* panel = e.CreateObject("panel");
    AddProbe(panel, "panel");
    panel->SetActive(false);
  });
  EXPECT_EQ(Only("panel:"), (Lines{"panel:Awake", "panel:OnEnable", "panel:OnSceneLoaded S"}));
}

TEST_F(Activation, ComponentAddedByAnAwakeIsEnabledOnce) {
  LoadNow("S", [this](Engine& e) {
    Probe* a = AddProbe(e.CreateObject("o"), "a");
    a->onAwake = [this](Probe& p) { AddProbe(p.gameObject(), "b"); };
  });
  // The object is already active, so b is woken and enabled inside a's Awake, before a's own
  // OnEnable. The load then must not enable b again.
  EXPECT_EQ(trace.lines, (Lines{"a:Awake", "b:Awake", "b:OnEnable", "a:OnEnable", "a:OnSceneLoaded S",
                                "b:OnSceneLoaded S"}));
}

TEST_F(Activation, AwakeThatHidesItsObjectKeepsTheChildrenAsleep) {
  GameObject* parent = engine.CreateObject("p");
  parent->SetActive(false);
  Probe* p = AddProbe(parent, "p");
  Probe* c = MakeProbe("c", "c", &parent->transform());
  // The object is off again when Awake returns, so the activation has to stop there: no OnEnable
  // for p, and nothing for the child.
  p->onAwake = [](Probe& self) { self.gameObject()->SetActive(false); };
  parent->SetActive(true);
  EXPECT_EQ(trace.lines, (Lines{"p:Awake"}));
  EXPECT_FALSE(c->gameObject()->activeInHierarchy());
  Frames(1);
  EXPECT_EQ(trace.lines, (Lines{"p:Awake"}));
  p->onAwake = nullptr;
  parent->SetActive(true);  // the second activation: no Awake again
  // The parent has had its Awake and only enables. The child was never reached the first time, so
  // this is its first and gets both.
  EXPECT_EQ(trace.lines, (Lines{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
}

TEST_F(Activation, DisabledComponentAwakesButNeitherEnablesNorStarts) {
  LoadNow("S", [this](Engine& e) { AddProbe(e.CreateObject("o"), "d")->SetEnabled(false); });
  Frames(2);
  // A disabled component still gets Awake and the scene-loaded call; two frames bring it neither
  // OnEnable nor Start nor any update.
  EXPECT_EQ(trace.lines, (Lines{"d:Awake", "d:OnSceneLoaded S"}));
  trace.Clear();
  Probe* d = engine.FindObjectOfType<Probe>();
  d->SetEnabled(true);
  d->SetEnabled(true);  // already enabled: nothing
  EXPECT_EQ(trace.lines, (Lines{"d:OnEnable"}));
  Frames(1);
  EXPECT_EQ(trace.lines[1], "d:Start");
}

TEST_F(Activation, ReparentingUnderAnInactiveObjectSwitchesOff) {
  GameObject* off = engine.CreateObject("off");
  off->SetActive(false);
  Probe* a = MakeProbe("a", "a");
  trace.Clear();
  a->transform()->SetParent(&off->transform());
  // Moving under an inactive parent counts as a deactivation, although the object's own flag was
  // not touched.
  EXPECT_EQ(trace.lines, (Lines{"a:OnDisable"}));
  a->transform()->SetParent(nullptr);
  EXPECT_EQ(trace.lines, (Lines{"a:OnDisable", "a:OnEnable"}));
  // Created straight under an inactive parent: asleep until it is switched on.
  Probe* b = MakeProbe("b", "b", &off->transform());
  EXPECT_EQ(Only("b:"), Lines{});
  off->SetActive(true);
  EXPECT_EQ(Only("b:"), (Lines{"b:Awake", "b:OnEnable"}));
  (void)b;
}

struct Notified : eng::Service {
  std::vector<std::string> deactivated;
  // Keeps the name, not the object, so the list stays valid whatever happens to the objects later.
  void OnObjectDeactivated(GameObject& o) override { deactivated.push_back(o.name()); }
};

TEST_F(Activation, DeactivationTellsTheServicesAndEndsRoutinesButKeepsCalls) {
  auto& svc = engine.AddService<Notified>();
  Probe* p = MakeProbe("p", "p");
  MakeProbe("c", "c", p->transform());
  bool resumed = false;
  // The flag is passed as a parameter, not captured: parameters are copied into the coroutine's
  // frame, while captures live in the lambda object. The bool itself must outlive the routine.
  auto routine = [](bool* flag) -> eng::Routine {
    co_await eng::WaitForNextFrame();
    *flag = true;
  };
  p->StartCoroutine(routine(&resumed));
  p->Invoke("Pong", 0.05f);
  p->gameObject()->SetActive(false);
  // One notice for each object that goes inactive in the hierarchy, parent first, not just for the
  // one that was switched.
  EXPECT_EQ(svc.deactivated, (std::vector<std::string>{"p", "c"}));
  // The call is due at 0.05 s and five frames of 1/64 s reach 0.078 s, which is also ample time
  // for the routine to resume if it were still alive.
  Frames(5);
  EXPECT_FALSE(resumed);
  EXPECT_TRUE(trace.Has("p:Pong"));  // delayed calls stay and still fire
  p->gameObject()->SetActive(true);
  // Switching the object back on does not revive a routine that deactivation ended.
  Frames(2);
  EXPECT_FALSE(resumed);
}

}  // namespace
