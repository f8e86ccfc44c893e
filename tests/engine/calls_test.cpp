// Calls by name: delayed calls (Invoke), messages (SendMessage), argument
// conversion, and exceptions caught at every callback.
#include <any>
#include <stdexcept>

#include "probe.h"

using namespace enginetest;

namespace {

// Calls operations on Probe components by name and checks when they arrive, in which order and
// with which argument. Timing tests read pings, which holds frame numbers; order tests read the
// trace; failure tests read the engine's log, since a bad call is logged there and does not throw
// at the caller. Frames last 1/64 s except where a test gives its own length. The table-driven
// suites derive from this class to share its helpers.
class Calls : public EngineTest {
 protected:
  // Frames in which "p:Ping" was written (frame numbers start at 1).
  std::vector<long> pings;
  // Every probe made here writes to the same pings, so with two of them the list shows how many
  // calls ran, not whose they were.
  Probe* PingCounter(const std::string& obj = "o") {
    Probe* p = MakeProbe(obj, "p");
    p->onPing = [this](Probe& self) { pings.push_back(self.frame()); };
    return p;
  }
};

// The request is made in frame 2. From Update it still runs in frame 2, from LateUpdate in frame
// 3. A stopped clock changes neither, since a delay of 0 is due without time passing.
struct DelayZeroCase {
  float timeScale;
  bool askInUpdate;  // before step 5; otherwise in LateUpdate, after it
  long expectedFrame;
};

class DelayZero : public Calls, public ::testing::WithParamInterface<DelayZeroCase> {};

TEST_P(DelayZero, RunsInStepFiveOfTheFrameItIsAskedIfAskedBeforeIt) {
  const DelayZeroCase& c = GetParam();
  Probe* p = PingCounter();
  engine.time().timeScale = c.timeScale;
  Probe::Hook ask = [](Probe& self) {
    if (self.frame() == 2) self.Invoke("Ping", 0.0f);
  };
  (c.askInUpdate ? p->onUpdate : p->onLate) = ask;
  // Runs past both expected frames, so a call that fired twice would show as an extra entry.
  Frames(4);
  EXPECT_EQ(pings, std::vector<long>{c.expectedFrame});
  if (c.askInUpdate) {  // and after Update, before LateUpdate
    trace.Clear();
    p->onUpdate = [](Probe& self) { self.Invoke("Ping", 0.0f); };
    Frames(1);
    EXPECT_LT(trace.IndexOf("p:Update"), trace.IndexOf("p:Ping"));
    EXPECT_LT(trace.IndexOf("p:Ping"), trace.IndexOf("p:LateUpdate"));
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, DelayZero,
                         ::testing::Values(DelayZeroCase{1.0f, true, 2}, DelayZeroCase{1.0f, false, 3},
                                           DelayZeroCase{0.0f, true, 2}, DelayZeroCase{0.0f, false, 3}));

TEST_F(Calls, DelayedCallFollowsTheGameClock) {
  Probe* p = PingCounter();
  p->Invoke("Ping", 0.05f);  // asked at 0 s: due at 0.05 s, frame 4 (0.0625 s)
  EXPECT_TRUE(p->IsInvoking("Ping"));
  // Three frames are 0.046875 s, just short of 0.05 s.
  Frames(3);
  EXPECT_TRUE(pings.empty());
  engine.time().timeScale = 0;
  Frames(10);
  EXPECT_TRUE(pings.empty());
  engine.time().timeScale = 1;
  Frames(1);
  // Frame numbers go on while the clock stands still: 3 frames, 10 frozen ones, and then the one
  // that passes 0.05 s make 14.
  EXPECT_EQ(pings, std::vector<long>{14});
  EXPECT_FALSE(p->IsInvoking("Ping"));
}

TEST_F(Calls, SeveralPendingForANameAndCancelByNameCancelsThemAll) {
  Probe* p = PingCounter("o");
  Probe* other = PingCounter("other");
  p->Invoke("Ping", 0.0f);
  p->Invoke("Ping", 0.0f);
  p->Invoke("Ping", 0.1f);
  p->Invoke("Pong", 0.1f);
  Frames(1);
  EXPECT_EQ(pings.size(), 2u);  // both delay-0 calls ran

  // The 0.1 s Ping and the Pong from above are still waiting here, so the cancel has three pending
  // Pings of p to remove.
  p->Invoke("Ping", 0.1f);
  p->Invoke("Ping", 0.2f);
  other->Invoke("Ping", 0.1f);
  p->CancelInvoke("Ping");  // every pending Ping on p; not p's Pong, not other's Ping
  pings.clear();
  // 20 frames are 0.3125 s, past the longest delay asked for, so whatever was not cancelled has
  // fired by the check.
  Frames(20);
  EXPECT_EQ(pings.size(), 1u);  // other's
  EXPECT_EQ(trace.Count("p:Pong"), 1);

  p->Invoke("Ping", 0.1f);
  p->Invoke("Pong", 0.1f);
  p->CancelInvoke();  // everything on p
  trace.Clear();
  Frames(20);
  EXPECT_FALSE(trace.Has("p:Ping"));
  EXPECT_FALSE(trace.Has("p:Pong"));
}

TEST_F(Calls, CancelFromAnEarlierCallOfTheSameFrame) {
  Probe* p = PingCounter();
  Probe* q = MakeProbe("q", "q");
  // Both calls are due in the same step, and q's runs first because it was asked first. The cancel
  // must therefore still work on a call that is already due, not only on later ones.
  q->onPing = [p](Probe&) { p->CancelInvoke("Ping"); };
  q->Invoke("Ping", 0.0f);  // due first
  p->Invoke("Ping", 0.0f);
  Frames(1);
  EXPECT_TRUE(pings.empty());
}

TEST_F(Calls, CallOnAnInactiveObjectFires) {
  Probe* p = PingCounter();
  p->gameObject()->SetActive(false);
  // Asked while the object is already off: neither queuing nor firing depends on its being active.
  p->Invoke("Ping", 0.0f);
  Frames(1);
  EXPECT_EQ(pings.size(), 1u);
}

TEST_F(Calls, DestroyedComponentsCallsAreDropped) {
  Probe* p = PingCounter();
  p->Invoke("Ping", 0.0f);
  p->InvokeRepeating("Ping", 0.0f, 0.05f);
  // Destroys the component, not its object. Both the single call and the repeating one have to go.
  engine.Destroy(p);  // marked: its calls no longer fire, even this frame
  Frames(10);
  EXPECT_TRUE(pings.empty());
}

TEST_F(Calls, InvokeRepeatingKeepsItsRateUntilCancelled) {
  Probe* p = PingCounter();
  p->InvokeRepeating("Ping", 0.05f, 0.1f);  // at 0.05, 0.15, ... 0.95 s within the first second
  Frames(64);
  EXPECT_EQ(pings.size(), 10u);
  EXPECT_EQ(pings.front(), 4);  // 0.0625 s is the first frame at or past 0.05 s
  EXPECT_EQ(pings.back(), 61);  // 0.953125 s
  engine.time().timeScale = 0;
  Frames(64);
  EXPECT_EQ(pings.size(), 10u);
  engine.time().timeScale = 1;
  // Cancelled from inside its own call: no further repeats.
  p->onPing = [this](Probe& self) {
    pings.push_back(self.frame());
    self.CancelInvoke("Ping");
  };
  Frames(64);
  EXPECT_EQ(pings.size(), 11u);
}

TEST_F(Calls, UnknownNameLogsAndDoesNothing) {
  Probe* p = MakeProbe("o", "p");
  p->Invoke("Nope", 0.0f);
  // Logged at the Invoke itself, before any frame has run, and nothing is queued for later.
  EXPECT_TRUE(engine.log().HasLine("Trying to Invoke method: Probe.Nope couldn't be called."));
  EXPECT_FALSE(p->IsInvoking("Nope"));
  Frames(2);
  p->gameObject()->SendMessage("Nope");
  EXPECT_TRUE(engine.log().HasLine("SendMessage Nope has no receiver!"));
  // The log already holds the line about a missing receiver, so only an unchanged line count shows
  // that the last call stays quiet.
  const size_t lines = engine.log().Lines().size();
  p->gameObject()->SendMessage("Nope", {}, /*requireReceiver=*/false);
  EXPECT_EQ(engine.log().Lines().size(), lines);
}

TEST_F(Calls, MessageReachesEveryReceiverInComponentOrder) {
  GameObject* o = engine.CreateObject("o");
  AddProbe(o, "first");
  o->AddComponent<Idle>();  // registered nothing: skipped
  AddProbe(o, "second");
  Probe* disabled = AddProbe(o, "disabled");
  disabled->SetEnabled(false);  // disabled components still receive messages
  trace.Clear();
  o->SendMessage("Pong");
  EXPECT_EQ(trace.lines, (Lines{"first:Pong", "second:Pong", "disabled:Pong"}));
  // One component without the operation is no error as long as another on the object takes the
  // message.
  EXPECT_FALSE(engine.log().Contains("no receiver"));
}

TEST_F(Calls, InactiveObjectReceivesNothing) {
  Probe* p = MakeProbe("o", "p");
  p->gameObject()->SetActive(false);
  trace.Clear();
  p->gameObject()->SendMessage("Pong");
  // Sending through the component is held back in the same way as sending through its object.
  p->SendMessage("Pong");
  EXPECT_TRUE(trace.lines.empty());
}

TEST_F(Calls, ComponentAddedByAReceiverMissesThatMessage) {
  GameObject* o = engine.CreateObject("o");
  Probe* a = AddProbe(o, "a");
  // The object gains a component while the message is being handed out. The receivers are those
  // present when it was sent, so the newcomer is left out.
  a->onPing = [this](Probe& self) { AddProbe(self.gameObject(), "added"); };
  o->SendMessage("Ping");
  EXPECT_FALSE(trace.Has("added:Ping"));
}

struct ArgCase {
  const char* method;
  eng::Arg arg;
  const char* expected;  // trace line, or null when the argument doesn't fit
};

class Arguments : public Calls, public ::testing::WithParamInterface<ArgCase> {};

TEST_P(Arguments, ConvertOrLog) {
  const ArgCase& c = GetParam();
  GameObject* o = engine.CreateObject("target");
  AddProbe(o, "p");
  // Adding the probe writes its own Awake and OnEnable lines, which would spoil the comparison
  // below.
  trace.Clear();
  o->SendMessage(c.method, c.arg);
  if (c.expected) {
    EXPECT_EQ(trace.lines, Lines{std::string("p:") + c.expected});
    EXPECT_FALSE(engine.log().Contains("Exception"));
  } else {
    EXPECT_TRUE(trace.lines.empty());
    // A failed conversion is logged in the same form as an exception thrown by the operation, with
    // type, operation and object name.
    EXPECT_TRUE(engine.log().HasLine(std::string("Exception in Probe.") + c.method +
                                     " on 'target': argument of the wrong type"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, Arguments,
    ::testing::Values(ArgCase{"TakeInt", 7, "int 7"}, ArgCase{"TakeFloat", 2.5f, "float 2.500000"},
                      ArgCase{"TakeFloat", 3, "float 3.000000"},
                      ArgCase{"TakeFloatRef", 3, "float& 3.000000"}, ArgCase{"TakeBool", true, "bool true"},
                      ArgCase{"TakeString", std::string("hi"), "string hi"},
                      ArgCase{"TakeObject", eng::Arg{}, nullptr},
                      ArgCase{"TakeAny", std::any(std::vector<int>{1, 2, 3}), "any 3"},
                      ArgCase{"Pong", 5, "Pong"},  // an argument for an operation without one is dropped
                      ArgCase{"TakeInt", 2.5f, nullptr}, ArgCase{"TakeString", 1, nullptr},
                      ArgCase{"TakeBool", eng::Arg{}, nullptr}, ArgCase{"TakeAny", std::any(5), nullptr}));

TEST_F(Calls, ObjectArgument) {
  GameObject* o = engine.CreateObject("target");
  AddProbe(o, "p");
  GameObject* other = engine.CreateObject("other");
  // Not in the table above, because the reference needs an object from this test's own engine.
  o->SendMessage("TakeObject", Ref<GameObject>(other));
  EXPECT_TRUE(trace.Has("p:object other"));
}

// A base type registers its operations; a derived type that declares no
// Describe of its own has them, and one that does can take them over.
struct BaseReceiver : Component {
  Trace* trace = nullptr;
  void Hello() { trace->Add("Hello"); }
  static void Describe(eng::TypeInfo<BaseReceiver>& t) { t.Method("Hello", &BaseReceiver::Hello); }
};
// Declares no Describe, so the name resolves to the base's static one through ordinary
// inheritance.
struct PlainDerived : BaseReceiver {};
struct DescribedDerived : BaseReceiver {
  void Bye() { trace->Add("Bye"); }
  static void Describe(eng::TypeInfo<DescribedDerived>& t) {
    // The Describe here hides the base's, so Hello has to be brought in explicitly.
    t.Inherit<BaseReceiver>();
    t.Method("Bye", &DescribedDerived::Bye);
  }
};

TEST_F(Calls, DerivedTypesKeepTheirBaseOperations) {
  GameObject* o = engine.CreateObject("o");
  o->AddComponent<PlainDerived>()->trace = &trace;
  o->AddComponent<DescribedDerived>()->trace = &trace;
  o->SendMessage("Hello");
  o->SendMessage("Bye");
  // Hello reaches both components in the order they were added, Bye only the one that registered
  // it.
  EXPECT_EQ(trace.lines, (Lines{"Hello", "Hello", "Bye"}));
}

// Throws from the callback named by `where`.
struct Thrower : Component {
  std::string where;
  // Compares the text, not the pointer, so at most one of the callbacks below throws in a given
  // run.
  void Maybe(const char* cb) {
    if (where == cb) throw std::runtime_error("boom");
  }
  void Awake() override { Maybe("Awake"); }
  void OnEnable() override { Maybe("OnEnable"); }
  void Start() override { Maybe("Start"); }
  void FixedUpdate() override { Maybe("FixedUpdate"); }
  void Update() override { Maybe("Update"); }
  void LateUpdate() override { Maybe("LateUpdate"); }
  void OnGUI() override { Maybe("OnGUI"); }
  void OnDisable() override { Maybe("OnDisable"); }
  void OnDestroy() override { Maybe("OnDestroy"); }
  void Fire() { Maybe("Fire"); }
  // The other callbacks are virtual and need no registration; Fire can be reached by name only
  // because of this.
  static void Describe(eng::TypeInfo<Thrower>& t) { t.Method("Fire", &Thrower::Fire); }
};

class Containment : public Calls, public ::testing::WithParamInterface<const char*> {};

TEST_P(Containment, ExceptionIsLoggedWithComponentAndCallbackAndTheFrameGoesOn) {
  const std::string where = GetParam();
  Probe* before = MakeProbe("before", "before");
  GameObject* bad = engine.CreateObject("bad");
  bad->SetActive(false);
  bad->AddComponent<Thrower>()->where = where;
  Probe* sibling = AddProbe(bad, "sibling");  // same object, after the thrower
  Probe* after = MakeProbe("after", "after");
  bad->SetActive(true);
  Frames(2, 0.02);
  bad->SendMessage("Fire");
  bad->GetComponent<Thrower>()->Invoke("Fire", 0.0f);
  Frames(1, 0.02);
  bad->SetActive(false);
  engine.Destroy(bad);
  Frames(1, 0.02);
  EXPECT_TRUE(engine.log().HasLine("Exception in Thrower." + where + " on 'bad': boom")) << where;
  for (const char* cb : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnGUI",
                         "OnDisable", "OnDestroy"}) {
    EXPECT_TRUE(trace.Has(std::string("sibling:") + cb)) << where << " hid sibling " << cb;
    EXPECT_TRUE(trace.Has(std::string("after:") + cb) || std::string(cb) == "OnDisable" ||
                std::string(cb) == "OnDestroy")
        << cb;
  }
  EXPECT_EQ(trace.Count("before:Update"), 4);
  (void)before;
  (void)sibling;
  (void)after;
}

INSTANTIATE_TEST_SUITE_P(Calls, Containment,
                         ::testing::Values("Awake", "OnEnable", "Start", "FixedUpdate", "Update",
                                           "LateUpdate", "OnGUI", "OnDisable", "OnDestroy", "Fire"));

struct ThrowingService : eng::Service {
  // Throws in one phase only, outside any component, so this covers the guard around services and
  // not the one around callbacks.
  void OnPhase(eng::Phase p, Engine&) override {
    if (p == eng::Phase::Tweens) throw std::runtime_error("tween fault");
  }
};

TEST_F(Calls, ExceptionInAFrameServiceIsLoggedAndTheFrameGoesOn) {
  engine.AddService<ThrowingService>();
  MakeProbe("o", "p");
  Frames(1);
  EXPECT_TRUE(engine.log().Contains("tween fault"));
  // Only one frame is run, so this LateUpdate belongs to the very frame in which the service
  // threw.
  EXPECT_TRUE(trace.Has("p:LateUpdate"));
}

}  // namespace
