// What the window's looks cost: a village frame (free roam, the goat at its
// start, a dozen props giving off their hit puffs, the fountain spraying)
// drawn in the window at 1280x800 with the sun's shadow map, sky, fog,
// surface textures, particles and the models' animation clips, against the
// same frame with all of them off, in the same run, one window and renderer;
// then each look alone, to show what it adds.
// A frame is one engine step, the draw and the swap, as the game's window
// loop runs it, timed on the wall clock (Mesa's software renderer works on threads of its own); the
// "fps" counter is frames per real second.
//
// Needs a display: `xvfb-run -a build/bench/bench_look` (make bench does so
// where none is set).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/core/World.h"
#include "game/level/props/ObjectID.h"
#include "scenes/LevelScenes.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Village {
  eng::Engine engine;
  std::unique_ptr<eng::render::Window> window;
  std::unique_ptr<eng::render::Renderer> renderer;
  std::string error;

  Village() {
    game::SetWorld(&engine);
    engine.prefs().SetInt("tutorialIndex", 1);
    engine.scenes().Register("Game", scenes::LevelBuilder({}));
    engine.LoadSceneNow("Game");
    try {
      window = std::make_unique<eng::render::Window>(engine, eng::render::WindowOptions{"look", false});
      renderer = std::make_unique<eng::render::Renderer>();
    } catch (const std::exception& e) {
      error = e.what();
      return;
    }
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
    int puffs = 0;
    for (game::ObjectID* id : engine.FindObjectsOfType<game::ObjectID>())
      if (eng::GameObject* fx = id->mg_Particle.get(); fx && puffs < 12) {
        fx->SetActive(true);
        if (auto* ps = fx->GetComponent<eng::ParticleSystem>()) {
          ps->loop = true;  // a puff every cycle, for as long as we measure
          ps->Play();
          ++puffs;
        }
      }
    if (eng::GameObject* fountain = engine.Find("FountainSpray"))
      if (auto* ps = fountain->GetComponent<eng::ParticleSystem>()) {
        ps->loop = true;
        ps->Play();
      }
  }
  ~Village() {
    renderer.reset();
    window.reset();
    game::SetWorld(nullptr);
  }
  void Clips(bool on) {
    for (eng::Animator* a : engine.FindObjectsOfType<eng::Animator>()) a->SetEnabled(on);
    for (eng::Animation* a : engine.FindObjectsOfType<eng::Animation>()) a->SetEnabled(on);
  }
  void Frame() {
    engine.Step(kFrame);
    const glm::ivec2 size = window->drawableSize();
    renderer->Draw(engine, size.x, size.y);
    window->Swap();
  }
};

Village& World() {
  static Village v;
  return v;
}

void VillageFrame(benchmark::State& state) {
  Village& v = World();
  if (!v.renderer) {
    state.SkipWithError(("no window: " + v.error).c_str());
    return;
  }
  // 0: all off; 1: all on; 2 to 6: one look alone.
  const int which = static_cast<int>(state.range(0));
  eng::render::Look& look = v.renderer->look;
  look = eng::render::Look{};
  look.shadows = which == 1 || which == 2 || which >= 7;
  if (which == 7) look.shadowMapSize = 512;
  if (which == 8) look.shadowMapSize = 768;
  look.sky = look.fog = which == 1 || which == 3;
  look.patterns = which == 1 || which == 4;
  look.particles = which == 1 || which == 5;
  v.Clips(which == 1 || which == 6);
  const char* labels[] = {"all off",   "all on", "shadows",     "sky and fog", "textures",
                          "particles", "clips",  "shadows 512", "shadows 768"};
  for (int i = 0; i < 10; ++i) v.Frame();  // settle
  for (auto _ : state) v.Frame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["meshes"] = v.renderer->lastDrawCount();
  state.counters["particles"] = v.renderer->lastParticleCount();
  state.counters["casters"] = v.renderer->lastCasterCount();
  state.SetLabel(labels[which]);
}

// The machine is shared and its load moves within seconds, so the ratio is
// also taken frame by frame: the looks on and off in turn, each frame timed
// to its end (glFinish), the clips running in both.
void OnAndOffInTurn(benchmark::State& state) {
  Village& v = World();
  if (!v.renderer) {
    state.SkipWithError(("no window: " + v.error).c_str());
    return;
  }
  v.Clips(true);
  eng::render::Look& look = v.renderer->look;
  double on = 0, off = 0;
  auto timed = [&](bool looks) {
    look = eng::render::Look{};
    if (!looks) look.shadows = look.sky = look.fog = look.particles = look.patterns = false;
    const auto t0 = std::chrono::steady_clock::now();
    v.Frame();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  };
  for (int i = 0; i < 10; ++i) timed(i % 2 == 0);
  for (auto _ : state) {
    on += timed(true);
    off += timed(false);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["on_ms"] = on / n;
  state.counters["off_ms"] = off / n;
  state.counters["ratio"] = off > 0 ? on / off : 0;
}

BENCHMARK(OnAndOffInTurn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

BENCHMARK(VillageFrame)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
