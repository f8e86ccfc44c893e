// A village frame as a player sees it in the window at 1280 x 800: the level
// in play (the briefing confirmed, the goat running on the stick), drawn by
// the desktop renderer under Mesa's software renderer (llvmpipe). Without a
// display the run starts its own Xvfb, as the window tests do. One window
// run of a few hundred frames; the counters give the frames per second over
// the run and the median and slowest frame time after the first 60 frames
// (the window's and the driver's warm-up).
//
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
// Without a display the run starts its own Xvfb, as the first benchmark does.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/DesktopHost.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "game/level/props/ObjectID.h"
#include "render/Xvfb.h"
#include "scenes/LevelScenes.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kWarmUp = 60;
constexpr int kMeasured = 300;

bool EnsureDisplay() {
  static goat_test::Xvfb server;
  static bool ready = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (std::getenv("DISPLAY") && !std::getenv("GOAT_BENCH_OWN_X")) {
      setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
      return eng::DisplayAvailable();
    }
    std::string why;
    if (!server.Start(why)) {
      std::fprintf(stderr, "bench_look: no X server: %s\n", why.c_str());
      return false;
    }
    return eng::DisplayAvailable();
  }();
  return ready;
}

void BM_VillageFrameInWindow(benchmark::State& state) {
  if (!EnsureDisplay()) {
    state.SkipWithError("no display for the window");
    return;
  }
  for (auto _ : state) {
    eng::Engine engine;
    game::SetWorld(&engine);
    scenes::RegisterAll(engine);
    engine.screen().width = 1280;
    engine.screen().height = 800;
    engine.prefs().SetInt("tutorialIndex", 1);
    engine.prefs().SetInt("SelectedLevel", 1);
    game::GlobalVariables::mGamePlayMode = game::eGAMEPLAY_MODE::TIMETRAIL;
    if (!engine.LoadSceneNow("Village_Theme")) {
      state.SkipWithError("the village does not load");
      game::SetWorld(nullptr);
      return;
    }
    // The briefing's OK, then the stick held forward and a little right.
    for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60.0);
    if (auto ok = engine.findScreenElement ? engine.findScreenElement("TaskOK") : std::nullopt) {
      engine.input().Push({eng::InputEvent::Type::TouchDown, 0, *ok});
      engine.Step(1.0 / 60.0);
      engine.input().Push({eng::InputEvent::Type::TouchUp, 0, *ok});
      engine.Step(1.0 / 60.0);
    }
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);

    std::vector<double> frameMs;
    frameMs.reserve(kWarmUp + kMeasured);
    auto last = std::chrono::steady_clock::now();
    bool first = true;
    eng::WindowedOptions o;
    o.vsync = false;
    o.sound = false;
    o.maxFrames = kWarmUp + kMeasured;
    o.beforeFrame = [&](eng::Engine& e) {
      const auto now = std::chrono::steady_clock::now();
      if (!first) frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
      first = false;
      last = now;
      e.input().Push({eng::InputEvent::Type::Axis, 0, {}, "Vertical", 1.0f});
      e.input().Push({eng::InputEvent::Type::Axis, 0, {}, "Horizontal", 0.3f});
      return false;
    };
    const eng::WindowedResult run = eng::RunWindowed(engine, o);
    game::SetWorld(nullptr);
    if (!run.ok) {
      state.SkipWithError(("no window: " + run.error).c_str());
      return;
    }
    std::vector<double> measured(frameMs.begin() + std::min<size_t>(kWarmUp, frameMs.size()), frameMs.end());
    std::sort(measured.begin(), measured.end());
    double sum = 0;
    for (double ms : measured) sum += ms;
    const double mean = measured.empty() ? 0.0 : sum / static_cast<double>(measured.size());
    state.SetIterationTime(run.seconds);
    state.counters["frames"] = static_cast<double>(run.frames);
    state.counters["fps"] = mean > 0 ? 1000.0 / mean : 0.0;
    state.counters["median_ms"] = measured.empty() ? 0.0 : measured[measured.size() / 2];
    state.counters["slowest_ms"] = measured.empty() ? 0.0 : measured.back();
  }
}
BENCHMARK(BM_VillageFrameInWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    if (!EnsureDisplay()) {
      error = "no display";
      return;
    }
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
