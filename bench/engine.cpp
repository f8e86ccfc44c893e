// What the engine itself costs: a frame over many components, a delayed call
// by name, and a message by name.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

constexpr double kFrame = 1.0 / 64.0;

// No frame callbacks: the engine should not touch it after Start.
struct Quiet : eng::Component {
  int n = 0;
};

// An empty Update: measures the per-component cost of step 4.
struct EmptyUpdate : eng::Component {
  void Update() override { benchmark::ClobberMemory(); }
};

struct Receiver : eng::Component {
  int hits = 0;
  void Hit() { ++hits; }
  void Take(int v) { hits += v; }
  static void Describe(eng::TypeInfo<Receiver>& t) {
    t.Method("Hit", &Receiver::Hit);
    t.Method("Take", &Receiver::Take);
  }
};

template <class C>
void Populate(eng::Engine& e, int count) {
  for (int i = 0; i < count; ++i) {
    std::string name = "o";
    name += std::to_string(i);
    e.CreateObject(std::move(name))->AddComponent<C>();
  }
  e.Step(kFrame);  // everything started
}

void BM_FrameIdleComponents(benchmark::State& state) {
  eng::Engine e;
  Populate<Quiet>(e, static_cast<int>(state.range(0)));
  for (auto _ : state) e.Step(kFrame);
  state.SetLabel("components without frame callbacks");
}
BENCHMARK(BM_FrameIdleComponents)->Arg(0)->Arg(1000);

void BM_FrameEmptyUpdates(benchmark::State& state) {
  eng::Engine e;
  Populate<EmptyUpdate>(e, static_cast<int>(state.range(0)));
  for (auto _ : state) e.Step(kFrame);
  state.SetLabel("components overriding an empty Update");
}
BENCHMARK(BM_FrameEmptyUpdates)->Arg(1000);

// Invoke with delay 0 asked before the frame, then the frame that runs it.
void BM_InvokeAndTheFrameThatRunsIt(benchmark::State& state) {
  eng::Engine e;
  auto* r = e.CreateObject("target")->AddComponent<Receiver>();
  e.Step(kFrame);
  for (auto _ : state) {
    r->Invoke("Hit", 0.0f);
    e.Step(kFrame);
  }
  if (r->hits != static_cast<int>(state.iterations())) state.SkipWithError("a delayed call went missing");
}
BENCHMARK(BM_InvokeAndTheFrameThatRunsIt);

// The frame alone, for subtracting from the one above.
void BM_EmptyFrame(benchmark::State& state) {
  eng::Engine e;
  e.CreateObject("target")->AddComponent<Receiver>();
  e.Step(kFrame);
  for (auto _ : state) e.Step(kFrame);
}
BENCHMARK(BM_EmptyFrame);

// A message to an object with a few components, two of which receive it.
void BM_SendMessage(benchmark::State& state) {
  eng::Engine e;
  eng::GameObject* o = e.CreateObject("target");
  o->AddComponent<Quiet>();
  auto* a = o->AddComponent<Receiver>();
  o->AddComponent<Quiet>();
  o->AddComponent<Receiver>();
  for (auto _ : state) o->SendMessage("Hit");
  benchmark::DoNotOptimize(a->hits);
}
BENCHMARK(BM_SendMessage);

void BM_SendMessageWithInt(benchmark::State& state) {
  eng::Engine e;
  eng::GameObject* o = e.CreateObject("target");
  o->AddComponent<Quiet>();
  auto* a = o->AddComponent<Receiver>();
  o->AddComponent<Quiet>();
  o->AddComponent<Receiver>();
  for (auto _ : state) o->SendMessage("Take", 1);
  benchmark::DoNotOptimize(a->hits);
}
BENCHMARK(BM_SendMessageWithInt);

}  // namespace
