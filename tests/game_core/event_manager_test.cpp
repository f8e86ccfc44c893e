// The event bus: registration, dispatch by method name, its log lines, changes
// made by receivers during a dispatch, the singleton rule, clean-up after a
// scene load and clearing at quit.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "game/core/CustomEvents.h"
#include "game/core/EventManager.h"

using game::CustomEvent;
using game::EventManager;

namespace {

// Puts an EventManager into a live engine and checks which receivers it calls, what it logs and
// which entries its table holds. A dispatch finds the method by name on the listening object; the
// Receiver there writes a line through g_calls into the fixture's calls vector, which the test
// compares with the expected order. g_calls is global because the engine creates the receivers and
// gives them no link to the fixture. EventManager's _created and instance are static and outlive
// an engine, so the fixtures reset them around a test. The singleton tests drop the ready-made bus
// and let scenes create their own.
std::vector<std::string>* g_calls = nullptr;

// Records every event it receives as "<object>:<method>:<type>".
struct Receiver : eng::Component {
  // Empty unless a test sets it, so Note checks it first: calling an empty std::function throws.
  std::function<void()> onReceive;  // run inside the dispatch
  // A copy of the newest event, so that a test can read its arguments after the dispatch has
  // ended.
  CustomEvent last{""};
  // Stores and records before running the hook, so a receiver that removes itself or deletes the
  // type still shows up in the calls.
  void Note(const char* method, const CustomEvent& e) {
    last = e;
    if (g_calls) g_calls->push_back(name() + ":" + method + ":" + e.type);
    if (onReceive) onReceive();
  }
  // Two methods with the same signature, so that the recorded name proves which method string the
  // bus used.
  void OnTest(CustomEvent e) { Note("OnTest", e); }
  void OnOther(CustomEvent e) { Note("OnOther", e); }
  // These strings are what addEventListener is given as its method name. A method missing here
  // cannot be reached by name, even though the struct has it.
  static void Describe(eng::TypeInfo<Receiver>& t) {
    t.Method("OnTest", &Receiver::OnTest);
    t.Method("OnOther", &Receiver::OnOther);
  }
};

// Has no method by name at all.
struct Silent : eng::Component {};

class EventManagerTest : public WorldTest {
 protected:
  // The base class is built first, so the engine is already the world here. The statics must be
  // reset before AddComponent: a bus that finds an earlier one marked as created removes itself.
  EventManagerTest() {
    // Every test starts as a fresh process would.
    EventManager::_created = false;
    EventManager::instance = nullptr;
    g_calls = &calls;
    bus = engine.CreateObject("EventManager")->AddComponent<EventManager>();
    // Lines written while setting up are dropped, so the tests can compare the complete log.
    engine.log().Clear();
  }
  // Runs before calls and the base's engine are destroyed. With g_calls null by then, a receiver
  // called during the engine's teardown records nothing instead of writing to a dead vector.
  ~EventManagerTest() override {
    g_calls = nullptr;
    EventManager::_created = false;
    EventManager::instance = nullptr;
  }
  // Creates the object but does not register it with the bus. Names may repeat, and some tests
  // rely on that.
  eng::GameObject* Listener(const std::string& name) {
    eng::GameObject* o = engine.CreateObject(name);
    o->AddComponent<Receiver>();
    return o;
  }
  // Dereferences without a check, so it is for objects from Listener that have not been destroyed.
  static Receiver& R(eng::GameObject* o) { return *o->GetComponent<Receiver>(); }
  const std::vector<std::string>& Log() { return engine.log().Lines(); }

  std::vector<std::string> calls;
  EventManager* bus = nullptr;
};

using Calls = std::vector<std::string>;
using Lines = std::vector<std::string>;

TEST_F(EventManagerTest, StartsEmptyWithEverythingAllowed) {
  EXPECT_TRUE(bus->_listeners.empty());
  EXPECT_TRUE(bus->allowSingleton);
  EXPECT_TRUE(bus->allowWarningOutputs);
  EXPECT_TRUE(bus->allowDebugOutputs);
  EXPECT_TRUE(bus->allowAutoCleanUp);
  CustomEvent e("hit");
  EXPECT_EQ(e.type, "hit");
  EXPECT_TRUE(e.arguments.empty());
  // The type text is not the constant's name: event01 gives "testevent".
  game::CustomEvents named(game::CustomEvents::event01);
  EXPECT_EQ(named.type, "testevent");
}

TEST_F(EventManagerTest, DispatchSendsTheMethodWithTheEventInListOrder) {
  eng::GameObject* a = Listener("A");
  eng::GameObject* b = Listener("B");
  // B is registered before A although A was created first, so the expected order B, A can come
  // from the list but not from creation order.
  EXPECT_TRUE(bus->addEventListener("test", b, "OnTest"));
  EXPECT_TRUE(bus->addEventListener("test", a, "OnOther"));
  EXPECT_TRUE(bus->addEventListener("other", a, "OnTest"));
  // An entry is named after the instance id, not the object's name, so two objects both called "A"
  // stay distinct.
  EXPECT_EQ(bus->_listeners.at("test")[0].name, std::to_string(b->GetInstanceID()));
  EXPECT_EQ(bus->_listeners.at("test")[0].function, "OnTest");

  CustomEvent e("test");
  e.arguments["points"] = 25;
  // The std::string wrapper matters: a bare literal would be held as const char*, and the any_cast
  // to std::string below would throw.
  e.arguments["who"] = std::string("goat");
  // The result is false although both listeners are served, so it does not signal a failed
  // delivery.
  EXPECT_FALSE(bus->dispatchEvent(e));

  EXPECT_EQ(calls, (Calls{"B:OnTest:test", "A:OnOther:test"}));
  EXPECT_EQ(std::any_cast<int>(R(a).last.arguments.at("points")), 25);
  EXPECT_EQ(std::any_cast<std::string>(R(b).last.arguments.at("who")), "goat");
  EXPECT_EQ(Log(), (Lines{"Event Manager: Event test dispatched to 2 listeners."}));
}

TEST_F(EventManagerTest, DispatchLineSaysListenerForExactlyOne) {
  bus->addEventListener("one", Listener("A"), "OnTest");
  bus->dispatchEvent(CustomEvent("one"));
  // The noun follows the count: 1 gives "listener", while 0 and 2 give "listeners" in the
  // neighbouring tests.
  EXPECT_EQ(Log(), (Lines{"Event Manager: Event one dispatched to 1 listener."}));
  EXPECT_EQ(calls, (Calls{"A:OnTest:one"}));
}

TEST_F(EventManagerTest, TypeTouchedOnlyByCheckForListenerHasAnEmptyList) {
  eng::GameObject* a = Listener("A");
  EXPECT_FALSE(bus->checkForEvent("probe"));
  // This query has a side effect: it leaves an empty list under "probe", which is why
  // checkForEvent changes from false to true.
  EXPECT_FALSE(bus->checkForListener("probe", a));
  EXPECT_TRUE(bus->checkForEvent("probe"));
  EXPECT_TRUE(bus->_listeners.at("probe").empty());
  // A known type with no entries takes the normal path and logs a count of 0, not the warning
  // given for an unknown type.
  bus->dispatchEvent(CustomEvent("probe"));
  EXPECT_EQ(Log(), (Lines{"Event Manager: Event probe dispatched to 0 listeners."}));
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, DispatchOfAnUnknownTypeWarns) {
  bus->dispatchEvent(CustomEvent("nothing"));
  EXPECT_EQ(Log(), (Lines{"Event Manager: Event \"nothing\" triggered has no listeners!"}));
  bus->allowWarningOutputs = false;
  bus->dispatchEvent(CustomEvent("nothing"));
  // Still the one line from the first dispatch; the second was silent.
  EXPECT_EQ(Log().size(), 1u);
}

TEST_F(EventManagerTest, DebugOutputCanBeSwitchedOff) {
  // The flag affects the log line alone; the receiver is still called.
  bus->allowDebugOutputs = false;
  bus->addEventListener("test", Listener("A"), "OnTest");
  bus->dispatchEvent(CustomEvent("test"));
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(calls, (Calls{"A:OnTest:test"}));
}

TEST_F(EventManagerTest, AddWithoutTypeOrObjectFailsWithAWarning) {
  const std::string warning = "Event Manager: AddListener failed due to no listener or event name specified.";
  EXPECT_FALSE(bus->addEventListener("", Listener("A"), "OnTest"));
  // The arguments are checked before a list is made, so a refused call leaves no empty "test"
  // entry behind.
  EXPECT_FALSE(bus->addEventListener("test", nullptr, "OnTest"));
  EXPECT_EQ(Log(), (Lines{warning, warning}));
  EXPECT_TRUE(bus->_listeners.empty());
  bus->allowWarningOutputs = false;
  // Switching warnings off hides the line but does not change the result.
  EXPECT_FALSE(bus->addEventListener("test", nullptr, "OnTest"));
  EXPECT_EQ(Log().size(), 2u);
}

TEST_F(EventManagerTest, RegisteringTwiceFailsWhateverTheMethod) {
  eng::GameObject* a = Listener("A");
  EXPECT_TRUE(bus->addEventListener("test", a, "OnTest"));
  EXPECT_FALSE(bus->addEventListener("test", a, "OnTest"));
  // Duplicates are matched by type and object. A different method name does not make a second
  // entry, so one object has at most one method per type.
  EXPECT_FALSE(bus->addEventListener("test", a, "OnOther"));
  EXPECT_EQ(Log(), (Lines{"Event Manager: Listener: A is already in list for event: test",
                          "Event Manager: Listener: A is already in list for event: test"}));
  EXPECT_EQ(bus->_listeners.at("test").size(), 1u);
  // Another type is another list.
  EXPECT_TRUE(bus->addEventListener("second", a, "OnOther"));
  // Another object of the same name is another listener.
  EXPECT_TRUE(bus->addEventListener("test", Listener("A"), "OnTest"));
}

TEST_F(EventManagerTest, InactiveObjectsAndObjectsWithoutTheMethodGetNothing) {
  eng::GameObject* off = Listener("Off");
  eng::GameObject* parent = engine.CreateObject("Parent");
  eng::GameObject* child = Listener("Child");
  // The child itself stays active and just its parent is switched off, so the bus has to look at
  // the whole hierarchy.
  child->transform().SetParent(&parent->transform());
  eng::GameObject* mute = engine.CreateObject("Mute");
  mute->AddComponent<Silent>();
  eng::GameObject* on = Listener("On");
  // Mute is accepted although it has no OnTest: registration does not look for the method, and the
  // mismatch shows at dispatch as a call that reaches nobody.
  for (eng::GameObject* o : {off, child, mute, on}) ASSERT_TRUE(bus->addEventListener("test", o, "OnTest"));
  off->SetActive(false);
  parent->SetActive(false);
  engine.log().Clear();

  bus->dispatchEvent(CustomEvent("test"));
  EXPECT_EQ(calls, (Calls{"On:OnTest:test"}));
  // The number is the length of the list, not the number of deliveries: 4 are counted and 1
  // receives.
  EXPECT_EQ(Log(), (Lines{"Event Manager: Event test dispatched to 4 listeners."}));

  // Switched back on, they receive the next one.
  off->SetActive(true);
  calls.clear();
  bus->dispatchEvent(CustomEvent("test"));
  // Child is still missing because its parent remains off, and Mute because it lacks the method.
  // Off comes before On, as its place in the list was kept.
  EXPECT_EQ(calls, (Calls{"Off:OnTest:test", "On:OnTest:test"}));
}

TEST_F(EventManagerTest, RemoveCheckAndDelete) {
  eng::GameObject* a = Listener("A");
  eng::GameObject* b = Listener("B");
  bus->addEventListener("test", a, "OnTest");
  bus->addEventListener("test", b, "OnTest");
  bus->addEventListener("other", a, "OnOther");

  EXPECT_FALSE(bus->removeEventListener("missing", a));
  EXPECT_FALSE(bus->checkForEvent("missing"));  // removing does not create a list
  EXPECT_TRUE(bus->removeEventListener("test", a));
  // Removing an object that is no longer listed returns false and logs nothing.
  EXPECT_FALSE(bus->removeEventListener("test", a));
  EXPECT_TRUE(bus->checkForListener("test", b));
  EXPECT_FALSE(bus->checkForListener("test", a));
  EXPECT_TRUE(bus->checkForListener("other", a));

  // Puts A back into "test", so that removeAllEventListeners has two lists to take it from while B
  // must stay.
  bus->addEventListener("test", a, "OnTest");
  bus->removeAllEventListeners(a);
  EXPECT_FALSE(bus->checkForListener("test", a));
  EXPECT_FALSE(bus->checkForListener("other", a));
  EXPECT_TRUE(bus->checkForListener("test", b));
  EXPECT_TRUE(bus->checkForEvent("other"));  // its list stays, empty

  EXPECT_TRUE(bus->deleteEvent("test"));
  // Deleting removes the key itself, so a second delete finds nothing. Removing listeners merely
  // empties the list.
  EXPECT_FALSE(bus->deleteEvent("test"));
  EXPECT_FALSE(bus->checkForEvent("test"));
  EXPECT_TRUE(bus->recordEvent("test"));
  // Recording a type that already exists also returns true, so the result does not tell whether a
  // list was created.
  EXPECT_TRUE(bus->recordEvent("test"));
  EXPECT_TRUE(bus->_listeners.at("test").empty());
  EXPECT_TRUE(Log().empty());
}

TEST_F(EventManagerTest, ListenerRemovingItselfDuringDispatch) {
  eng::GameObject* a = Listener("A");
  eng::GameObject* b = Listener("B");
  bus->addEventListener("test", a, "OnTest");
  bus->addEventListener("test", b, "OnTest");
  // Removing A moves B from index 1 to 0 during A's turn. A loop that simply went on to index 1
  // would miss B.
  R(a).onReceive = [&] { bus->removeEventListener("test", a); };
  bus->dispatchEvent(CustomEvent("test"));
  EXPECT_EQ(calls, (Calls{"A:OnTest:test", "B:OnTest:test"}));
  calls.clear();
  bus->dispatchEvent(CustomEvent("test"));
  EXPECT_EQ(calls, (Calls{"B:OnTest:test"}));
}

TEST_F(EventManagerTest, ListenerRemovingOthersDuringDispatch) {
  eng::GameObject* a = Listener("A");
  eng::GameObject* b = Listener("B");
  eng::GameObject* c = Listener("C");
  eng::GameObject* d = Listener("D");
  for (eng::GameObject* o : {a, b, c, d}) bus->addEventListener("test", o, "OnTest");
  // B removes one already served (A) and one still waiting (C): D must still
  // get its turn, C must not.
  R(b).onReceive = [&] {
    // The list A, B, C, D shrinks to B, D while B is being served at index 1. Going on to index 2
    // would run past the end and miss D, so the dispatch must allow for removals on both sides of
    // its position.
    bus->removeEventListener("test", a);
    bus->removeEventListener("test", c);
  };
  bus->dispatchEvent(CustomEvent("test"));
  EXPECT_EQ(calls, (Calls{"A:OnTest:test", "B:OnTest:test", "D:OnTest:test"}));
}

TEST_F(EventManagerTest, ListenerAddedDuringDispatchWaitsForTheNextOne) {
  eng::GameObject* a = Listener("A");
  eng::GameObject* late = Listener("Late");
  bus->addEventListener("test", a, "OnTest");
  R(a).onReceive = [&] { bus->addEventListener("test", late, "OnOther"); };
  bus->dispatchEvent(CustomEvent("test"));
  EXPECT_EQ(calls, (Calls{"A:OnTest:test"}));
  calls.clear();
  // A's hook is still set and tries to add Late again; the duplicate rule refuses it, so Late is
  // called once.
  bus->dispatchEvent(CustomEvent("test"));
  EXPECT_EQ(calls, (Calls{"A:OnTest:test", "Late:OnOther:test"}));
}

TEST_F(EventManagerTest, ListenerDeletingTheTypeDuringDispatch) {
  eng::GameObject* a = Listener("A");
  eng::GameObject* b = Listener("B");
  bus->addEventListener("test", a, "OnTest");
  bus->addEventListener("test", b, "OnTest");
  // The whole list disappears during A's turn. The dispatch must cope with that and end there, so
  // B gets nothing.
  R(a).onReceive = [&] { bus->deleteEvent("test"); };
  bus->dispatchEvent(CustomEvent("test"));
  EXPECT_EQ(calls, (Calls{"A:OnTest:test"}));
}

TEST_F(EventManagerTest, DestroyedListenerIsSkippedThenCleanedUpAfterALoad) {
  engine.scenes().Register("Next", [](eng::Engine& e) { e.CreateObject("Ground"); });
  eng::GameObject* keep = Listener("Keep");
  // Keep has to outlive the load, so that the clean-up has a live entry to retain beside the dead
  // one.
  engine.DontDestroyOnLoad(keep);
  eng::GameObject* gone = Listener("Gone");
  bus->addEventListener("test", gone, "OnTest");
  bus->addEventListener("test", keep, "OnTest");
  bus->addEventListener("solo", gone, "OnTest");
  engine.Destroy(gone);
  // Destroy just marks the object; the step carries the removal out at the end of the frame.
  engine.Step(1.0 / 64);
  engine.log().Clear();

  bus->dispatchEvent(CustomEvent("test"));
  EXPECT_EQ(calls, (Calls{"Keep:OnTest:test"}));
  // The dead entry is passed over but still counted, because nothing has cleaned the list yet.
  EXPECT_EQ(Log(), (Lines{"Event Manager: Event test dispatched to 2 listeners."}));

  ASSERT_TRUE(engine.LoadSceneNow("Next"));  // the bus made itself persistent
  ASSERT_EQ(EventManager::instance.get(), bus);
  engine.log().Clear();
  EXPECT_EQ(bus->_listeners.at("test").size(), 1u);
  ASSERT_TRUE(bus->checkForEvent("solo"));
  // Clean-up removes dead entries but keeps the type, so the dispatch below logs 0 listeners
  // instead of the warning.
  EXPECT_TRUE(bus->_listeners.at("solo").empty());
  bus->dispatchEvent(CustomEvent("solo"));
  EXPECT_EQ(Log(), (Lines{"Event Manager: Event solo dispatched to 0 listeners."}));
}

TEST_F(EventManagerTest, WithoutAutoCleanUpDeadEntriesStay) {
  engine.scenes().Register("Next", [](eng::Engine& e) { e.CreateObject("Ground"); });
  bus->allowAutoCleanUp = false;
  bus->addEventListener("test", Listener("Gone"), "OnTest");
  ASSERT_TRUE(engine.LoadSceneNow("Next"));
  ASSERT_EQ(bus->_listeners.at("test").size(), 1u);
  // The entry's reference tests false once its object is gone, which is how a dead entry can be
  // told from a live one.
  EXPECT_FALSE(bus->_listeners.at("test")[0].listener);
}

TEST_F(EventManagerTest, QuitClearsTheTable) {
  bus->addEventListener("test", Listener("A"), "OnTest");
  bus->checkForListener("probe", nullptr);
  engine.Quit();
  // Quit drops the types too, unlike the clean-up after a load, which leaves emptied lists in
  // place.
  EXPECT_TRUE(bus->_listeners.empty());
}

// ---- the singleton rule, over scene loads ----

class EventManagerSingletonTest : public EventManagerTest {
 protected:
  // The base constructor has already made a persistent bus and so set _created. Unless that is
  // cleared, the first bus from a scene would count as a copy. The null bus pointer keeps tests
  // off the destroyed component.
  EventManagerSingletonTest() {
    // Start from scenes only: drop the fixture's own bus first.
    engine.Destroy(bus->gameObject());
    engine.Step(1.0 / 64);
    EventManager::_created = false;
    EventManager::instance = nullptr;
    bus = nullptr;
  }
  // A scene with one bus on an object named `name`, set up by `setup`.
  void Scene(const std::string& scene, const std::string& name,
             std::function<void(EventManager&)> setup = {}) {
    // Captured by value because the builder runs at a later load, when Scene's arguments are gone.
    // The setup comes after AddComponent, yet early enough for the flags to count when the bus
    // wakes.
    engine.scenes().Register(scene, [name, setup](eng::Engine& e) {
      auto* m = e.CreateObject(name)->AddComponent<EventManager>();
      if (setup) setup(*m);
    });
  }
  std::vector<EventManager*> Buses() { return engine.FindObjectsOfType<EventManager>(true); }
};

TEST_F(EventManagerSingletonTest, FirstPersistentBusWinsAndCopiesRemoveThemselves) {
  Scene("First", "EventManager");
  Scene("Later", "EventManager2");
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  EventManager* first = EventManager::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(EventManager::_created);
  eng::GameObject* a = Listener("A");
  // Without this the load would destroy A, and the check of the carried-over table would fail for
  // the wrong reason.
  engine.DontDestroyOnLoad(a);
  first->addEventListener("test", a, "OnTest");
  engine.log().Clear();

  ASSERT_TRUE(engine.LoadSceneNow("Later"));
  // The warning names the object that carries the copy, not the surviving bus.
  EXPECT_EQ(Log(), (Lines{"Only a single instance of EventManager2 should exists!"}));
  engine.Step(1.0 / 64);
  EXPECT_EQ(Buses(), (std::vector<EventManager*>{first}));
  EXPECT_EQ(EventManager::instance.get(), first);
  EXPECT_TRUE(first->checkForListener("test", a));  // its table carried over
}

TEST_F(EventManagerSingletonTest, CopyWarnsOnlyWhenTheExistingBusAllowsWarnings) {
  // The flag is set on the first bus alone. The copy keeps its default of true, so the silence
  // shows whose flag is read.
  Scene("First", "EventManager", [](EventManager& m) { m.allowWarningOutputs = false; });
  Scene("Later", "EventManager2");
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  engine.log().Clear();
  ASSERT_TRUE(engine.LoadSceneNow("Later"));
  engine.Step(1.0 / 64);
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(Buses().size(), 1u);
}

TEST_F(EventManagerSingletonTest, NonSingletonCopyTakesOverWithoutPersisting) {
  Scene("First", "EventManager");
  // With allowSingleton off, the newcomer becomes the instance without a warning and without
  // removing either bus.
  Scene("Later", "LocalBus", [](EventManager& m) { m.allowSingleton = false; });
  engine.scenes().Register("Empty", [](eng::Engine& e) { e.CreateObject("Ground"); });
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  EventManager* first = EventManager::instance.get();
  ASSERT_TRUE(engine.LoadSceneNow("Later"));
  engine.Step(1.0 / 64);
  EventManager* local = EventManager::instance.get();
  ASSERT_NE(local, nullptr);
  EXPECT_NE(local, first);
  EXPECT_EQ(local->gameObject()->name(), "LocalBus");
  EXPECT_EQ(Buses().size(), 2u);
  EXPECT_FALSE(engine.log().Contains("Only a single instance"));

  // The local one goes with its scene; the persistent one stays.
  ASSERT_TRUE(engine.LoadSceneNow("Empty"));
  engine.Step(1.0 / 64);
  EXPECT_EQ(engine.FindIncludingInactive("LocalBus"), nullptr);
  EXPECT_NE(engine.FindIncludingInactive("EventManager"), nullptr);
  // The mark belongs to the persistent bus, which is still alive, so losing the local one does not
  // clear it.
  EXPECT_TRUE(EventManager::_created);
}

TEST_F(EventManagerSingletonTest, WithoutSingletonTheFirstNeitherPersistsNorMarksCreation) {
  Scene("First", "LocalBus", [](EventManager& m) { m.allowSingleton = false; });
  Scene("Later", "EventManager");
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  EXPECT_EQ(EventManager::instance->gameObject()->name(), "LocalBus");
  EXPECT_FALSE(EventManager::_created);

  // LocalBus goes with its scene and left no creation mark, so the new bus is not treated as a
  // copy and persists.
  ASSERT_TRUE(engine.LoadSceneNow("Later"));
  engine.Step(1.0 / 64);
  EXPECT_EQ(engine.FindIncludingInactive("LocalBus"), nullptr);
  ASSERT_TRUE(EventManager::instance);
  EXPECT_EQ(EventManager::instance->gameObject()->name(), "EventManager");
  EXPECT_TRUE(EventManager::_created);
}

}  // namespace
