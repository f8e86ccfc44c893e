// Destruction: marked at once, performed in frame step 10; marked objects
// hear only their closing callbacks; weak handles read empty afterwards.
#include "probe.h"

using namespace enginetest;

namespace {

class Destruction : public EngineTest {};

TEST_F(Destruction, DeferredToStepTenWithChildrenAndHandlesReadEmpty) {
  Probe* a = MakeProbe("a", "a");
  Probe* c = MakeProbe("child", "c", a->transform());
  Frames(1);
  Ref<GameObject> obj = a->gameObject();
  Ref<GameObject> childObj = c->gameObject();
  Ref<Probe> ra = a, rc = c;
  trace.Clear();

  engine.Destroy(a->gameObject());
  EXPECT_TRUE(obj && ra && rc);  // only marked so far
  EXPECT_TRUE(obj->destroyMarked());
  EXPECT_EQ(engine.Find("a"), nullptr);  // marked objects are no longer found
  EXPECT_EQ(obj->GetComponent<Probe>(), nullptr);

  Frames(1);
  EXPECT_EQ(trace.lines, (Lines{"a:OnDisable", "a:OnDestroy", "c:OnDisable", "c:OnDestroy"}));
  EXPECT_FALSE(obj);
  EXPECT_FALSE(childObj);
  EXPECT_FALSE(ra);
  EXPECT_EQ(rc.get(), nullptr);
  EXPECT_TRUE(rc == nullptr);
  EXPECT_TRUE(engine.objects().empty());
}

TEST_F(Destruction, MarkedObjectGetsOnlyItsClosingCallbacks) {
  Probe* killer = MakeProbe("killer", "k");
  Probe* victim = MakeProbe("victim", "v");
  Frames(1);
  victim->Invoke("Ping", 0.0f);
  killer->onUpdate = [this](Probe& p) {
    trace.Clear();  // what follows the mark
    GameObject* v = engine.Find("victim");
    engine.Destroy(v);
    v->SendMessage("Ping");     // receives nothing
    v->GetComponents<Probe>();  // (and is otherwise still readable)
    v->SetActive(false);        // no second OnDisable later
    p.onUpdate = nullptr;
  };
  Frames(2);
  EXPECT_EQ(Only("v:"), (Lines{"v:OnDisable", "v:OnDestroy"}));
  (void)victim;
}

TEST_F(Destruction, CopyThatDestroysItselfInAwakeNeverStarts) {
  GameObject* original = engine.CreateObject("bullet");
  Ref<GameObject> kept = original;
  engine.MarkTemplate(original);
  Probe* p = AddProbe(original, "b");
  p->onAwake = [](Probe& self) { self.engine().Destroy(self.gameObject()); };
  GameObject* copy = engine.Instantiate(*original);
  Ref<GameObject> handle = copy;
  EXPECT_EQ(trace.lines, (Lines{"b:Awake"}));  // marked in its Awake: no OnEnable
  Frames(3);
  EXPECT_EQ(trace.lines, (Lines{"b:Awake", "b:OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(kept) << "the template stays";
  EXPECT_EQ(kept->GetComponent<Probe>()->id, "b");
}

TEST_F(Destruction, DestroyWithDelayFollowsTheGameClock) {
  Probe* a = MakeProbe("a", "a");
  Ref<Probe> ra = a;
  engine.Destroy(a->gameObject(), 0.05f);  // at 0 s: due at 0.05 s, the fourth frame (0.0625 s)
  Frames(3);
  EXPECT_TRUE(ra);
  EXPECT_FALSE(ra->gameObject()->destroyMarked());
  engine.time().timeScale = 0;  // a paused clock holds it back
  Frames(10);
  EXPECT_TRUE(ra);
  engine.time().timeScale = 1;
  Frames(1);
  EXPECT_FALSE(ra);
  EXPECT_TRUE(trace.Has("a:OnDestroy"));
}

TEST_F(Destruction, ComponentAloneLeavesItsObject) {
  GameObject* o = engine.CreateObject("o");
  Probe* a = AddProbe(o, "a");
  Probe* b = AddProbe(o, "b");
  Frames(1);
  Ref<Probe> ra = a;
  engine.Destroy(a);
  EXPECT_EQ(o->GetComponent<Probe>(), b);  // a marked component is no longer found
  trace.Clear();
  Frames(1);
  EXPECT_EQ(Only("a:"), (Lines{"a:OnDisable", "a:OnDestroy"}));
  EXPECT_FALSE(ra);
  EXPECT_EQ(o->components().size(), 1u);
  EXPECT_TRUE(trace.Has("b:Update"));
  trace.Clear();
  engine.Destroy(b, 0.03f);  // a component with a delay: 2 frames of 1/64 s
  Frames(1);
  EXPECT_FALSE(trace.Has("b:OnDestroy"));
  Frames(1);
  EXPECT_TRUE(trace.Has("b:OnDestroy"));
  EXPECT_TRUE(o->components().empty());
  EXPECT_NE(engine.Find("o"), nullptr);
}

TEST_F(Destruction, DisabledComponentGetsNoOnDisable) {
  Probe* a = MakeProbe("a", "a");
  a->SetEnabled(false);
  trace.Clear();
  engine.Destroy(a->gameObject());
  Frames(1);
  EXPECT_EQ(trace.lines, (Lines{"a:OnDestroy"}));
}

TEST_F(Destruction, ObjectPlacedUnderAMarkedObjectGoesWithIt) {
  Probe* parent = MakeProbe("p", "p");
  Probe* late = MakeProbe("late", "late");
  Ref<Probe> rl = late;
  engine.Destroy(parent->gameObject());
  late->transform()->SetParent(parent->transform());  // after the mark
  Frames(1);
  Frames(1);
  EXPECT_FALSE(rl);
  EXPECT_TRUE(trace.Has("late:OnDestroy"));
  EXPECT_TRUE(engine.objects().empty());
}

TEST_F(Destruction, ObjectPlacedUnderADyingOneDuringItsOnDestroyGoesToo) {
  Probe* parent = MakeProbe("p", "p");
  Probe* other = MakeProbe("other", "o");
  Ref<Probe> ro = other;
  parent->onDestroy = [other](Probe& self) { other->transform()->SetParent(self.transform()); };
  engine.Destroy(parent->gameObject());
  Frames(1);
  EXPECT_FALSE(ro);
  EXPECT_TRUE(trace.Has("o:OnDestroy"));
  EXPECT_TRUE(engine.objects().empty());
}

TEST_F(Destruction, ChildDestroyedBeforeItsParentInTheSameFlush) {
  Probe* parent = MakeProbe("p", "p");
  Probe* child = MakeProbe("c", "c", parent->transform());
  // The child goes first; its OnDestroy marks the parent, which goes in the
  // same flush, after it.
  child->onDestroy = [this, parent](Probe&) { engine.Destroy(parent->gameObject()); };
  engine.Destroy(child->gameObject());
  Frames(1);
  EXPECT_EQ(trace.IndexOf("c:OnDestroy") < trace.IndexOf("p:OnDestroy"), true);
  EXPECT_TRUE(engine.objects().empty());
}

TEST_F(Destruction, ComponentAddedToAMarkedObjectGoesWithIt) {
  Probe* a = MakeProbe("a", "a");
  engine.Destroy(a->gameObject());
  Probe* late = AddProbe(a->gameObject(), "late");
  engine.Destroy(late);
  Frames(1);
  EXPECT_TRUE(engine.objects().empty());
  EXPECT_FALSE(trace.Has("late:Awake"));
}

}  // namespace
