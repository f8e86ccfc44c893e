// Scene changes, finds and copies (Instantiate).
#include "probe.h"

using namespace enginetest;

namespace {

// Each builder notes its scene's name in built as it runs, so a test can tell which builders ran,
// and in what order, separately from what the probes write to trace. SetUp just registers the
// builders; the tests ask for the loads themselves.
class Scenes : public EngineTest {
 protected:
  // Three scenes in build order A (0), B (1), C (2); each builds one object
  // named after it, with a probe of that name.
  void SetUp() override {
    // The builder copies the pointer n, not the text. That holds up after the loop because the
    // names are string literals, which live as long as the program.
    for (const char* n : {"A", "B", "C"})
      engine.scenes().Register(n, [this, n](Engine& e) {
        built.push_back(n);
        AddProbe(e.CreateObject(std::string("obj") + n), n);
      });
  }
  std::vector<std::string> built;
};

TEST_F(Scenes, ChangeHappensAtTheEndOfTheFrameAndTheLastRequestWins) {
  ASSERT_TRUE(engine.LoadSceneNow("A"));
  engine.LoadScene("B");
  // Both requests come before any frame has run, so they compete for one pending change. B's
  // builder never runs, which is why built goes from A straight to C.
  engine.LoadScene("C");
  EXPECT_TRUE(engine.sceneChangePending());
  EXPECT_EQ(engine.activeSceneName(), "A");
  Frames(1);
  EXPECT_EQ(built, (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(engine.activeSceneName(), "C");
  EXPECT_EQ(engine.activeSceneIndex(), 2);
  EXPECT_EQ(engine.Find("objA"), nullptr);
  EXPECT_NE(engine.Find("objC"), nullptr);
  EXPECT_TRUE(trace.Has("A:OnDestroy"));
}

TEST_F(Scenes, BuildIndexIsTheOrderOfRegistration) {
  // No scene is loaded first: an index works as the very first request. B was registered second,
  // so its index is 1.
  engine.LoadScene(1);
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "B");
  EXPECT_EQ(engine.scenes().IndexOf("C"), 2);
  EXPECT_EQ(*engine.scenes().NameAt(0), "A");
}

TEST_F(Scenes, UnknownNameOrIndexLogsAndTheSceneStays) {
  ASSERT_TRUE(engine.LoadSceneNow("A"));
  engine.LoadScene("Nowhere");
  // Three scenes take the indexes 0 to 2, so 3 is the first one past the end and -1 lies just
  // below the start.
  engine.LoadScene(3);
  engine.LoadScene(-1);
  // The immediate form also reports failure through its result. None of the four refused requests
  // may leave a change pending, or the frame below would act on it.
  EXPECT_FALSE(engine.LoadSceneNow("Nowhere"));
  EXPECT_FALSE(engine.sceneChangePending());
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "A");
  EXPECT_NE(engine.Find("objA"), nullptr);
  EXPECT_TRUE(engine.log().HasLine(
      "Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings"));
  EXPECT_TRUE(engine.log().HasLine(
      "Scene with build index: 3 couldn't be loaded because it has not been added to the build settings"));
  EXPECT_TRUE(engine.log().Contains("build index: -1"));
  // An unknown request doesn't cancel a good one asked before it.
  engine.LoadScene("B");
  engine.LoadScene("Nowhere");
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "B");
}

TEST_F(Scenes, ObjectMarkedToSurviveLoadsPersistsWithItsChildren) {
  ASSERT_TRUE(engine.LoadSceneNow("A"));
  Probe* keeper = MakeProbe("keeper", "keep");
  Probe* child = MakeProbe("kid", "kid", keeper->transform());
  // The child is passed on purpose: keeper is not named here, yet it must survive with its whole
  // subtree.
  engine.DontDestroyOnLoad(child->gameObject());  // marks its root
  // Handles are taken before the load so that the check afterwards can ask whether both objects
  // still live, without touching a pointer that may have gone stale.
  Ref<Probe> rk = keeper, rc = child;
  // With frames of 1/64 s, the call is not yet due when the scene changes after one frame (0.016
  // s). After ten more frames 0.17 s have passed, so a Pong in the trace must have been carried
  // across the load.
  keeper->Invoke("Pong", 0.1f);
  trace.Clear();
  engine.LoadScene("B");
  Frames(1);
  EXPECT_TRUE(rk && rc);
  EXPECT_EQ(engine.Find("keeper/kid"), child->gameObject());
  // Survivors aren't switched off and on again by the change, but they do hear about the new
  // scene, just like the objects built in it.
  EXPECT_FALSE(trace.Has("keep:OnDisable"));
  EXPECT_TRUE(trace.Has("keep:OnSceneLoaded B"));
  EXPECT_TRUE(trace.Has("kid:OnSceneLoaded B"));
  Frames(10);
  EXPECT_TRUE(trace.Has("keep:Pong"));  // its pending calls survive too
}

TEST_F(Scenes, AwakeObjectByObjectInBuildOrderThenTheNotification) {
  engine.scenes().Register("Tree", [this](Engine& e) {
    Probe* root = AddProbe(e.CreateObject("root"), "root1");
    AddProbe(root->gameObject(), "root2");
    AddProbe(e.CreateObject("child", root->transform()), "child");
    AddProbe(e.CreateObject("next"), "next");
    e.CreateObject("off")->SetActive(false);
    AddProbe(e.FindIncludingInactive("off"), "off");
    EXPECT_TRUE(trace.lines.empty()) << "nothing wakes while the scene is being built";
  });
  ASSERT_TRUE(engine.LoadSceneNow("Tree"));
  EXPECT_EQ(trace.lines,
            (Lines{"root1:Awake", "root1:OnEnable", "root2:Awake", "root2:OnEnable", "child:Awake",
                   "child:OnEnable", "next:Awake", "next:OnEnable", "root1:OnSceneLoaded Tree",
                   "root2:OnSceneLoaded Tree", "child:OnSceneLoaded Tree", "next:OnSceneLoaded Tree"}));
  trace.Clear();
  Frames(1);
  EXPECT_EQ((Lines(trace.lines.begin(), trace.lines.begin() + 4)),
            (Lines{"root1:Start", "root2:Start", "child:Start", "next:Start"}));
}

TEST_F(Scenes, ObjectCreatedByAnAwakeDuringTheLoadWakesAtOnce) {
  engine.scenes().Register("Spawner", [this](Engine& e) {
    Probe* s = AddProbe(e.CreateObject("spawner"), "spawner");
    // The object made here doesn't join the queue of objects waiting to wake. Its Awake and
    // OnEnable run inside the spawner's Awake, so they land between spawner:Awake and
    // spawner:OnEnable, and ahead of "later", which was built earlier.
    s->onAwake = [this](Probe& self) { AddProbe(self.engine().CreateObject("spawned"), "spawned"); };
    AddProbe(e.CreateObject("later"), "later");
  });
  ASSERT_TRUE(engine.LoadSceneNow("Spawner"));
  EXPECT_EQ((Lines(trace.lines.begin(), trace.lines.begin() + 6)),
            (Lines{"spawner:Awake", "spawned:Awake", "spawned:OnEnable", "spawner:OnEnable", "later:Awake",
                   "later:OnEnable"}));
}

TEST_F(Scenes, LoadAskedAtOnceFromInsideAFrameWaitsForTheEndOfIt) {
  ASSERT_TRUE(engine.LoadSceneNow("A"));
  // This must come before "second" is made: A's probe is the only one so far, so the search can't
  // return another.
  Probe* a = engine.FindObjectOfType<Probe>();
  MakeProbe("second", "second");
  // Inside a frame even the immediate form is put off. Were the scene torn down on the spot,
  // "second" would be gone before its own Update and A before its OnGUI.
  a->onUpdate = [](Probe& self) { self.engine().LoadSceneNow("B"); };
  trace.Clear();
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "B");
  EXPECT_TRUE(trace.Has("second:Update"));  // the frame ran to its end first
  EXPECT_LT(trace.IndexOf("A:OnGUI"), trace.IndexOf("A:OnDestroy"));
}

TEST_F(Scenes, LoadAskedFromTheNewScenesAwakeWaitsForTheNextFrame) {
  engine.scenes().Register("Hop", [this](Engine& e) {
    // This Awake runs while Hop is still loading. The request must not cut that load short: Hop
    // becomes the active scene and sends its notification, and C replaces it at the end of the
    // next frame.
    AddProbe(e.CreateObject("hop"), "hop")->onAwake = [](Probe& self) { self.engine().LoadSceneNow("C"); };
  });
  ASSERT_TRUE(engine.LoadSceneNow("Hop"));
  EXPECT_EQ(engine.activeSceneName(), "Hop");
  EXPECT_TRUE(trace.Has("hop:OnSceneLoaded Hop"));
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "C");
}

// ------------------------------------------------------------------ finds --

class Finds : public EngineTest {
 protected:
  // Builds UI > Panel > Button and Hidden, plus a root Button. Button and Hidden share a tag and
  // each has a probe, but one is active and the other not, so a count of 1 or 2 shows whether
  // inactive objects were included. The root Button has another tag and no probe, so a result
  // tells which Button was found.
  void SetUp() override {
    GameObject* ui = engine.CreateObject("UI");
    GameObject* panel = engine.CreateObject("Panel", &ui->transform());
    GameObject* button = engine.CreateObject("Button", &panel->transform());
    button->SetTag("Clickable");
    AddProbe(button, "button");
    GameObject* hidden = engine.CreateObject("Hidden", &panel->transform());
    hidden->SetTag("Clickable");
    AddProbe(hidden, "hidden");
    hidden->SetActive(false);
    GameObject* other = engine.CreateObject("Button");  // a second, root "Button"
    other->SetTag("Other");
  }
};

TEST_F(Finds, ByNameAndPath) {
  EXPECT_EQ(engine.Find("Panel")->name(), "Panel");
  EXPECT_EQ(engine.Find("Button")->transform().parent()->gameObject()->name(),
            "Panel");  // first in creation order
  EXPECT_EQ(engine.Find("Panel/Button")->tag(), "Clickable");
  EXPECT_EQ(engine.Find("UI/Panel/Button")->tag(), "Clickable");
  EXPECT_EQ(engine.Find("/UI/Panel/Button")->tag(), "Clickable");
  EXPECT_EQ(engine.Find("/Panel/Button"), nullptr);  // "/" asks for a root
  EXPECT_EQ(engine.Find("/Button")->tag(), "Other");
  EXPECT_EQ(engine.Find("UI/Button"), nullptr);  // paths walk direct children
  EXPECT_EQ(engine.Find("Nope"), nullptr);
}

TEST_F(Finds, InactiveObjectsOnlyThroughTheExplicitForms) {
  EXPECT_EQ(engine.Find("Hidden"), nullptr);
  EXPECT_EQ(engine.Find("Panel/Hidden"), nullptr);
  EXPECT_NE(engine.FindIncludingInactive("Hidden"), nullptr);
  EXPECT_NE(engine.FindIncludingInactive("UI/Panel/Hidden"), nullptr);
  EXPECT_EQ(engine.FindGameObjectsWithTag("Clickable").size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<Probe>(true).size(), 2u);
  EXPECT_EQ(engine.FindObjectOfType<Probe>()->id, "button");

  // Button's own flag isn't touched. It drops out of the finds because an object above it is off,
  // and the typed search has nothing left since the root Button carries no probe.
  engine.Find("Panel")->SetActive(false);  // a parent switched off hides the subtree
  EXPECT_EQ(engine.Find("Panel/Button"), nullptr);
  EXPECT_EQ(engine.FindWithTag("Clickable"), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Probe>(), nullptr);
  EXPECT_NE(engine.FindObjectOfType<Probe>(true), nullptr);
}

TEST_F(Finds, ByTag) {
  EXPECT_EQ(engine.FindWithTag("Clickable")->name(), "Button");
  EXPECT_EQ(engine.FindWithTag("Other")->transform().parent(), nullptr);
  EXPECT_EQ(engine.FindWithTag("None"), nullptr);
  EXPECT_TRUE(engine.FindGameObjectsWithTag("None").empty());
}

TEST_F(Finds, TemplatesAndMarkedObjectsAreNeverFound) {
  GameObject* tpl = engine.CreateObject("Prefab");
  GameObject* part = engine.CreateObject("Part", &tpl->transform());
  AddProbe(part, "part");
  // Marking reaches the whole subtree: the part's probe is disabled, and afterwards even the forms
  // that include inactive objects skip both the template and its child.
  engine.MarkTemplate(tpl);
  EXPECT_TRUE(trace.Has("part:OnDisable"));
  EXPECT_EQ(engine.FindIncludingInactive("Prefab"), nullptr);
  EXPECT_EQ(engine.FindIncludingInactive("Part"), nullptr);
  EXPECT_EQ(engine.FindIncludingInactive("Prefab/Part"), nullptr);
  EXPECT_EQ(engine.FindObjectsOfType<Probe>(true).size(), 2u);  // button and hidden only

  // No frame runs between Destroy and the checks, so the object must vanish from the finds at
  // once. The tag search gives null because the other Clickable object is inactive.
  engine.Destroy(engine.Find("Panel/Button"));
  EXPECT_EQ(engine.Find("UI/Panel/Button"), nullptr);
  EXPECT_EQ(engine.FindWithTag("Clickable"), nullptr);
  EXPECT_EQ(engine.FindIncludingInactive("Panel/Button"), nullptr);
}

// ------------------------------------------------------------- Instantiate --

class Copies : public EngineTest {};

TEST_F(Copies, CopyHasChildrenComponentsAndFieldsAndWakesAtOnce) {
  GameObject* original = engine.CreateObject("Goat");
  original->SetTag("Player");
  original->SetLayer(8);
  original->transform().SetLocalPosition({1, 2, 3});
  Probe* body = AddProbe(original, "body");
  body->value = 42;
  GameObject* horn = engine.CreateObject("Horn", &original->transform());
  horn->transform().SetLocalPosition({0, 1, 0});
  AddProbe(horn, "horn")->value = 7;
  GameObject* off = engine.CreateObject("Off", &original->transform());
  // Switched off before its probe is added, so that this probe has not woken in the original
  // either.
  off->SetActive(false);
  AddProbe(off, "off");
  trace.Clear();

  GameObject* copy = engine.Instantiate(*original);
  // The copy of "off" is missing from the trace because the inactive flag is copied along with the
  // object.
  EXPECT_EQ(trace.lines, (Lines{"body:Awake", "body:OnEnable", "horn:Awake", "horn:OnEnable"}));
  EXPECT_EQ(copy->name(), "Goat(Clone)");
  EXPECT_EQ(copy->tag(), "Player");
  EXPECT_EQ(copy->layer(), 8);
  EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
  ASSERT_EQ(copy->transform().childCount(), 2);
  GameObject* hornCopy = copy->transform().GetChild(0)->gameObject();
  EXPECT_EQ(hornCopy->name(), "Horn");  // the suffix is on the root only
  // The offset is copied as a local one: (1,2,3) plus (0,1,0) gives (1,3,3).
  EXPECT_EQ(hornCopy->transform().position(), glm::vec3(1, 3, 3));
  EXPECT_EQ(hornCopy->GetComponent<Probe>()->value, 7);
  EXPECT_EQ(copy->GetComponent<Probe>()->value, 42);
  EXPECT_NE(copy->GetComponent<Probe>(), body);
  EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
  GameObject* offCopy = copy->transform().GetChild(1)->gameObject();
  EXPECT_FALSE(offCopy->activeSelf());
  // Switching the copy on for the first time wakes its probe then, so waking was put off rather
  // than dropped.
  offCopy->SetActive(true);
  EXPECT_EQ(trace.lines.back(), "off:OnEnable");

  // The copy leads its own life.
  copy->GetComponent<Probe>()->value = 1;
  EXPECT_EQ(body->value, 42);
  trace.Clear();
  Frames(1);
  // The probe's id is copied as well, so the original and the copy both write "body:Start".
  // Neither has been through a frame before this one, hence two.
  EXPECT_EQ(trace.Count("body:Start"), 2);
}

TEST_F(Copies, InactiveCopyAndCopyAtAPlace) {
  GameObject* original = engine.CreateObject("Rock");
  AddProbe(original, "rock");
  original->SetActive(false);
  trace.Clear();
  GameObject* copy = engine.Instantiate(*original);
  EXPECT_TRUE(trace.lines.empty());
  EXPECT_FALSE(copy->activeSelf());

  original->SetActive(true);
  GameObject* placed =
      engine.Instantiate(*original, glm::vec3(5, 0, 0), eng::Transform::FromEuler({0, 90, 0}));
  EXPECT_EQ(placed->transform().position(), glm::vec3(5, 0, 0));
  EXPECT_NEAR(placed->transform().eulerAngles().y, 90.0f, 1e-3f);

  GameObject* parent = engine.CreateObject("Parent");
  parent->transform().SetPosition({0, 10, 0});
  GameObject* under = engine.Instantiate(*original, &parent->transform());
  EXPECT_EQ(under->transform().parent(), &parent->transform());
}

TEST_F(Copies, CopyPlacedUnderItsOriginal) {
  GameObject* original = engine.CreateObject("Cell");
  engine.CreateObject("Wall", &original->transform());
  // The copy is attached to the very object being copied. The children have to be taken as they
  // were before that, or the copy would contain a copy of itself.
  GameObject* copy = engine.Instantiate(*original, &original->transform());
  EXPECT_EQ(original->transform().childCount(), 2);  // Wall and the copy
  EXPECT_EQ(copy->transform().childCount(), 1);      // only Wall
}

TEST_F(Copies, CopyMadeWhileASceneIsBuiltWakesWithTheScene) {
  engine.scenes().Register("S", [this](Engine& e) {
    GameObject* tpl = e.CreateObject("Tpl");
    AddProbe(tpl, "tpl");
    // The template itself doesn't wake with the scene. The "tpl" lines in the trace come from its
    // clone, which carries the same id.
    e.MarkTemplate(tpl);
    // During a build a copy waits like any other new object, and takes its turn by creation order,
    // ahead of "after".
    e.Instantiate(*tpl);
    AddProbe(e.CreateObject("after"), "after");
  });
  ASSERT_TRUE(engine.LoadSceneNow("S"));
  EXPECT_EQ((Lines(trace.lines.begin(), trace.lines.begin() + 4)),
            (Lines{"tpl:Awake", "tpl:OnEnable", "after:Awake", "after:OnEnable"}));
  EXPECT_EQ(engine.Find("Tpl(Clone)")->GetComponent<Probe>()->id, "tpl");
}

}  // namespace
