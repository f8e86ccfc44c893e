// A village frame as a player sees it in the window at 1280 x 800: the level
// in play (the briefing confirmed, the goat running on the stick), drawn by
// the desktop renderer under Mesa's software renderer (llvmpipe). Without a
// display the run starts its own Xvfb, as the window tests do. One window
// run of a few hundred frames; the counters give the frames per second over
// the run and the median and slowest frame time after the first 60 frames
// (the window's and the driver's warm-up).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/DesktopHost.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "render/Xvfb.h"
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

}  // namespace
