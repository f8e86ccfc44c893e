// The order of one frame and the lifecycle rules, watched through a recorder.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace eng;

namespace {

std::vector<std::string>* g_trace = nullptr;

struct Recorder : Component {
  std::string id = "r";
  void Note(const std::string& what) {
    if (g_trace) g_trace->push_back(id + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() { Note("Ping"); }
  void Say(std::string s) { Note("Say " + s); }
  Routine Walk() {
    Note("walk 0");
    co_await WaitForSeconds(0.05);
    Note("walk 1");
    co_await WaitForNextFrame();
    Note("walk 2");
  }
  static void Describe(TypeInfo<Recorder>& t) {
    t.Method("Ping", &Recorder::Ping);
    t.Method("Say", &Recorder::Say);
  }
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  ~FrameTest() override { g_trace = nullptr; }
  std::vector<std::string> trace;
  Engine engine;
};

TEST_F(FrameTest, OneFrameRunsTheCallbacksInOrder) {
  engine.scenes().Register("S", [](Engine& e) { e.CreateObject("a")->AddComponent<Recorder>(); });
  ASSERT_TRUE(engine.LoadSceneNow("S"));
  EXPECT_EQ(trace, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  trace.clear();
  engine.Step(0.02);
  EXPECT_EQ(trace, (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate", "r:OnGUI"}));
}

TEST_F(FrameTest, InvokeAndRoutineFollowTheGameClock) {
  engine.scenes().Register("S", [](Engine& e) { e.CreateObject("a")->AddComponent<Recorder>(); });
  engine.LoadSceneNow("S");
  auto* r = engine.FindObjectOfType<Recorder>();
  engine.Step(1.0 / 64);
  trace.clear();
  r->Invoke("Ping", 0.0f);
  r->StartCoroutine(r->Walk());
  EXPECT_EQ(trace.back(), "r:walk 0");
  engine.Step(1.0 / 64);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "r:Ping"), trace.end());
  engine.time().timeScale = 0;
  for (int i = 0; i < 10; ++i) engine.Step(1.0 / 64);
  EXPECT_EQ(std::find(trace.begin(), trace.end(), "r:walk 1"), trace.end());
  engine.time().timeScale = 1;
  for (int i = 0; i < 4; ++i) engine.Step(1.0 / 64);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "r:walk 1"), trace.end());
  engine.Step(1.0 / 64);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "r:walk 2"), trace.end());
}

TEST_F(FrameTest, DestroyIsDeferredAndHandlesReadEmpty) {
  engine.scenes().Register("S", [](Engine& e) {
    auto* a = e.CreateObject("a");
    a->AddComponent<Recorder>();
    e.CreateObject("child", &a->transform())->AddComponent<Recorder>()->id = "c";
  });
  engine.LoadSceneNow("S");
  engine.Step(0.02);
  Ref<GameObject> a = engine.Find("a");
  Ref<Recorder> rc = engine.Find("a/child")->GetComponent<Recorder>();
  ASSERT_TRUE(a && rc);
  trace.clear();
  engine.Destroy(a.get());
  EXPECT_TRUE(a);
  engine.Step(0.02);
  EXPECT_FALSE(a);
  EXPECT_FALSE(rc);
  EXPECT_EQ(engine.Find("a"), nullptr);
  // Marked objects get no frame callbacks, only the closing ones.
  EXPECT_EQ(trace, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy", "c:OnDisable", "c:OnDestroy"}));
}

TEST_F(FrameTest, SendMessageWithArgumentAndUnknownNames) {
  auto* o = engine.CreateObject("a");
  auto* r = o->AddComponent<Recorder>();
  o->SendMessage("Say", std::string("hi"));
  EXPECT_EQ(trace.back(), "r:Say hi");
  o->SendMessage("Nope");
  EXPECT_TRUE(engine.log().HasLine("SendMessage Nope has no receiver!"));
  r->Invoke("Nope", 0);
  EXPECT_TRUE(engine.log().HasLine("Trying to Invoke method: Recorder.Nope couldn't be called."));
  o->SendMessage("Say", 3);  // wrong argument type: logged, frame goes on
  EXPECT_TRUE(engine.log().Contains("Exception in Recorder.Say"));
}

}  // namespace
