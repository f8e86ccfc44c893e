#pragma once
// Shared by the engine tests: a component that writes every callback it gets
// into a trace ("id:Callback"), with hooks so a test can make it act inside a
// given callback, and a service that writes the frame phases it sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"

namespace enginetest {

using eng::Component;
using eng::Engine;
using eng::GameObject;
using eng::Ref;

struct Trace {
  std::vector<std::string> lines;
  void Add(std::string s) { lines.push_back(std::move(s)); }
  bool Has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
  long Count(const std::string& s) const { return std::count(lines.begin(), lines.end(), s); }
  // Position of the first line equal to s (-1 when absent).
  long IndexOf(const std::string& s) const {
    auto it = std::find(lines.begin(), lines.end(), s);
    return it == lines.end() ? -1 : it - lines.begin();
  }
  void Clear() { lines.clear(); }
};

struct Probe : Component {
  using Hook = std::function<void(Probe&)>;
  Trace* trace = nullptr;
  std::string id = "p";
  int value = 0;  // a plain field, for copies
  Hook onAwake, onEnable, onStart, onFixed, onUpdate, onLate, onGui, onDisable, onDestroy, onPing;

  Probe() = default;
  Probe(Trace* t, std::string name) : trace(t), id(std::move(name)) {}

  void Note(const std::string& what) {
    if (trace) trace->Add(id + ":" + what);
  }
  long frame() const { return time().frameCount(); }

  void Awake() override { Run("Awake", onAwake); }
  void OnEnable() override { Run("OnEnable", onEnable); }
  void Start() override { Run("Start", onStart); }
  void FixedUpdate() override { Run("FixedUpdate", onFixed); }
  void Update() override { Run("Update", onUpdate); }
  void LateUpdate() override { Run("LateUpdate", onLate); }
  void OnGUI() override { Run("OnGUI", onGui); }
  void OnDisable() override { Run("OnDisable", onDisable); }
  void OnDestroy() override { Run("OnDestroy", onDestroy); }
  void OnSceneLoaded(const std::string& scene) override { Note("OnSceneLoaded " + scene); }

  void Ping() { Run("Ping", onPing); }
  void Pong() { Note("Pong"); }
  void TakeInt(int v) { Note("int " + std::to_string(v)); }
  void TakeFloat(float v) { Note("float " + std::to_string(v)); }
  void TakeFloatRef(const float& v) { Note("float& " + std::to_string(v)); }
  void TakeBool(bool v) { Note(v ? "bool true" : "bool false"); }
  void TakeString(std::string v) { Note("string " + v); }
  void TakeObject(Ref<GameObject> o) { Note("object " + (o ? o->name() : std::string("none"))); }
  void TakeAny(std::vector<int> v) { Note("any " + std::to_string(v.size())); }
  void Report() const {}

  static void Describe(eng::TypeInfo<Probe>& t) {
    t.Method("Ping", &Probe::Ping);
    t.Method("Pong", &Probe::Pong);
    t.Method("TakeInt", &Probe::TakeInt);
    t.Method("TakeFloat", &Probe::TakeFloat);
    t.Method("TakeFloatRef", &Probe::TakeFloatRef);
    t.Method("TakeBool", &Probe::TakeBool);
    t.Method("TakeString", &Probe::TakeString);
    t.Method("TakeObject", &Probe::TakeObject);
    t.Method("TakeAny", &Probe::TakeAny);
    t.Method("Report", &Probe::Report);
  }

 private:
  void Run(const char* what, const Hook& h) {
    Note(what);
    if (h) h(*this);
  }
};

// A component with no frame callbacks at all.
struct Idle : Component {};

// Writes the frame phases into the trace as "phase:Name".
struct PhaseRecorder : eng::Service {
  explicit PhaseRecorder(Trace* t) : trace(t) {}
  Trace* trace;
  void OnPhase(eng::Phase p, Engine&) override {
    static const char* kNames[] = {"PhysicsStep", "Contacts", "Tweens", "Animation", "Draw", "EndOfFrame"};
    trace->Add(std::string("phase:") + kNames[static_cast<int>(p)]);
  }
  void OnSceneUnloading(Engine&) override { trace->Add("phase:SceneUnloading"); }
};

// Writes "commit" into the trace at each commit of the preference store.
struct CommitRecorder : eng::MemoryPreferenceStore {
  explicit CommitRecorder(Trace* t) : trace(t) {}
  Trace* trace;
  void Commit() override { trace->Add("commit"); }
};

// Frames of 1/64 s: exact in binary, so clocks and due times add up exactly.
constexpr double kFrame = 1.0 / 64.0;

class EngineTest : public ::testing::Test {
 protected:
  Trace trace;  // declared first: outlives the engine, whose teardown still writes
  Engine engine;

  void Frames(int n = 1, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  Probe* AddProbe(GameObject* o, const std::string& id) { return o->AddComponent<Probe>(&trace, id); }
  Probe* MakeProbe(const std::string& objName, const std::string& id, eng::Transform* parent = nullptr) {
    return AddProbe(engine.CreateObject(objName, parent), id);
  }
  // Registers `build` as scene `name` and loads it at once.
  void LoadNow(const std::string& name, std::function<void(Engine&)> build) {
    engine.scenes().Register(name, std::move(build));
    ASSERT_TRUE(engine.LoadSceneNow(name));
  }
  // The lines of the trace that start with `prefix`.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& l : trace.lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

using Lines = std::vector<std::string>;

}  // namespace enginetest
