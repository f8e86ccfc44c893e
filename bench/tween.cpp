// The tween pass with 500 running tweens on 500 objects (a third each moves,
// scales and fades), as one frame's Phase::Tweens and as a whole engine frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Fadeable.h"
#include "engine/tween/TweenService.h"

namespace {

constexpr int kObjects = 500;

// Stands in for a textured element's alpha.
struct Tint : eng::Component, eng::Fadeable {
  float a = 1.0f;
  float alpha() const override { return a; }
  void SetAlpha(float v) override { a = v; }
};

void Populate(eng::Engine& engine, eng::TweenService& tweens) {
  const eng::EaseType eases[] = {eng::EaseType::Linear, eng::EaseType::EaseOutBack,
                                 eng::EaseType::EaseInOutExpo, eng::EaseType::Spring,
                                 eng::EaseType::EaseOutElastic};
  for (int i = 0; i < kObjects; ++i) {
    eng::GameObject* o = engine.CreateObject(std::string("o").append(std::to_string(i)));
    o->AddComponent<Tint>();
    eng::TweenArgs a;
    a.time = 0.5f + 0.01f * static_cast<float>(i % 50);
    a.ease = eases[i % 5];
    a.loop = eng::LoopType::PingPong;  // keeps them all running
    switch (i % 3) {
      case 0:
        tweens.MoveTo(o, glm::vec3(static_cast<float>(i), 5.0f, -3.0f), a);
        break;
      case 1:
        tweens.ScaleTo(o, glm::vec3(2.0f), a);
        break;
      default:
        tweens.FadeTo(o, 0.0f, a);
        break;
    }
  }
}

void BM_TweenPass500(benchmark::State& state) {
  eng::Engine engine;
  auto& tweens = engine.AddService<eng::TweenService>();
  Populate(engine, tweens);
  engine.Step(1.0 / 60.0);
  for (auto _ : state) {
    // Called directly, so the timing leaves out the rest of the frame; the engine is not stepped
    // between passes.
    tweens.OnPhase(eng::Phase::Tweens, engine);
    benchmark::ClobberMemory();
  }
  // All 500 must still be there, or some passes did less work than the item count below reports.
  if (tweens.size() != kObjects) state.SkipWithError("tweens ended early");
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_TweenPass500);

void BM_EngineFrameWith500Tweens(benchmark::State& state) {
  eng::Engine engine;
  auto& tweens = engine.AddService<eng::TweenService>();
  Populate(engine, tweens);
  // There is no step before the loop, so the engine's first frame is timed too.
  for (auto _ : state) engine.Step(1.0 / 60.0);
  if (tweens.size() != kObjects) state.SkipWithError("tweens ended early");
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_EngineFrameWith500Tweens);

}  // namespace
