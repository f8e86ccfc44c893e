// One frame of the horse menus beside one of the goat menu, in the same run:
// each horse scene at rest (its opening over, ten seconds in), the carousel
// during its steps (an arrow release every 3 s, back and forth, so a horse
// is always running off and another in), and "GoatSelectionScene" at rest.
// Frames are 1/64 s, as in the tests.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/World.h"
#include "game/horse_menus/HorseSelectionTween.h"
#include "scenes/Scenes.h"

namespace {

constexpr double kFrame = 1.0 / 64.0;

struct Scene {
  eng::Engine engine;
  explicit Scene(const std::string& name) {
    game::SetWorld(&engine);
    engine.screen().width = 1280;
    engine.screen().height = 800;
    scenes::RegisterAll(engine);
    engine.LoadSceneNow(name);
  }
  ~Scene() { game::SetWorld(nullptr); }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
  }
  void Touch(eng::InputEvent::Type type, glm::vec2 at) {
    eng::InputEvent e{};
    e.type = type;
    e.pos = at;
    engine.input().Push(e);
  }
};

void AtRest(benchmark::State& state, const char* name) {
  Scene s(name);
  s.Run(10.0);
  for (auto _ : state) s.engine.Step(kFrame);
  if (s.engine.activeSceneName() != name) state.SkipWithError("the scene changed");
  state.SetLabel(name);
}

void BM_MenuAtRest(benchmark::State& state) { AtRest(state, "Menu"); }
void BM_HorseSelectionAtRest(benchmark::State& state) { AtRest(state, "HorseSelection"); }
void BM_CharacterSelectionAtRest(benchmark::State& state) { AtRest(state, "characterSelection"); }
void BM_StorePageAtRest(benchmark::State& state) { AtRest(state, "StorePage"); }
void BM_GoatSelectionSceneAtRest(benchmark::State& state) { AtRest(state, "GoatSelectionScene"); }

void BM_HorseSelectionDuringCarouselSteps(benchmark::State& state) {
  Scene s("HorseSelection");
  s.Run(10.0);
  // Bring the horse-select board in.
  auto centre = [&](const char* name) {
    return s.engine.Find(name)->GetComponent<eng::ScreenTexture>()->GetScreenRect().center();
  };
  s.Touch(eng::InputEvent::Type::TouchDown, centre("Menuplay"));
  s.Touch(eng::InputEvent::Type::TouchUp, centre("Menuplay"));
  s.Run(4.0);
  const glm::vec2 next = centre("next"), previous = centre("previous");
  constexpr long kCycle = 196;  // a little over the 3-s lock
  long frame = 0, steps = 0;
  for (auto _ : state) {
    if (frame % kCycle == 0) {
      const glm::vec2 at = (frame / kCycle) % 2 == 0 ? next : previous;
      s.Touch(eng::InputEvent::Type::TouchDown, at);
      s.Touch(eng::InputEvent::Type::TouchUp, at);
      ++steps;
    }
    s.engine.Step(kFrame);
    ++frame;
  }
  const int index = game::HorseSelectionTween::horseIndex;
  if (steps > 1 && index != 1 && index != 2) state.SkipWithError("the carousel did not step");
  state.counters["steps"] = static_cast<double>(steps);
}

BENCHMARK(BM_MenuAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HorseSelectionAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HorseSelectionDuringCarouselSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CharacterSelectionAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StorePageAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GoatSelectionSceneAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
