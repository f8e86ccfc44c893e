// goat: the game's executable. It opens the desktop window when a display is
// available (or --window asks for it) and otherwise runs headless with a
// fixed frame time; both share the set-up, the store and the script feeder.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/platform/LinkOpener.h"
#include "game/endless/run/LoopTrackCs.h"

#ifdef GOAT_HAS_WINDOW
#include "engine/media/VideoPlayers.h"
#include "engine/render/DesktopHost.h"
#include "engine/render/DesktopNotifier.h"
#endif

namespace {

#ifdef GOAT_HAS_WINDOW
app::FrameHost WindowHost() {
  app::FrameHost host;
  host.beforeLoad = [](eng::Engine& engine) {
    eng::InstallDesktopAudio(engine);
    eng::LinkOpener::Of(engine).SetBackend(eng::SpawnBrowserBackend());  // links open in the browser
    eng::VideoPlayers::Of(engine).decodePictures = true;  // the video players' pictures are drawn
    if (eng::LocalNotifications* n = eng::LocalNotifications::Of(engine))
      n->SetBackend(eng::DesktopNotifyBackend("Goat"));  // due notifications reach the desktop
  };
  host.run = [](eng::Engine& engine, const app::Options& options, app::ScriptFeeder* script) -> long {
    eng::WindowedOptions wo;
    wo.maxSeconds = options.seconds.value_or(0.0);
    wo.maxFrames = options.frames.value_or(0);
    wo.screenshotPath = options.screenshotPath;
    if (options.dtGiven) wo.fixedStep = options.dt;
    // While a run scene is current the steering keys tilt and swipe.
    wo.runControls = [](const eng::Engine&) { return static_cast<bool>(game::LoopTrackCs::looptrackCs); };
    if (script)
      wo.beforeFrame = [script](eng::Engine& e) { return script->FeedDue(e.time().unscaledTime(), e); };
    const eng::WindowedResult r = eng::RunWindowed(engine, wo);
    if (!r.ok) std::cerr << "goat: no window: " << r.error << '\n';
    return r.frames;
  };
  return host;
}
#endif

// An explicit switch decides before the display is probed; only Auto depends on the machine.
// Without window support the answer is no for every setting.
bool WantWindow(const app::Options& o) {
#ifdef GOAT_HAS_WINDOW
  if (o.display == app::Options::Display::Window) return true;
  if (o.display == app::Options::Display::Headless) return false;
  return eng::DisplayAvailable();
#else
  return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParsedOptions parsed = app::ParseOptions(args);
  if (!parsed.ok()) {
    std::cerr << "goat: " << parsed.error << " (see goat --help)\n";
    return app::kExitUsage;
  }
  const app::Options& options = parsed.options;
  // Errors are handled first, so "--help" next to an unknown option still ends with the usage exit
  // code.
  if (options.help) {
    std::cout << app::UsageText();
    return app::kExitOk;
  }
  try {
    if (WantWindow(options)) {
#ifdef GOAT_HAS_WINDOW
      // In Auto mode WantWindow has already found a display, so this message is meant for a forced
      // --window, which must fail rather than turn into a headless run.
      if (!eng::DisplayAvailable()) {
        std::cerr << "goat: --window: no display is available\n";
        return app::kExitFailure;
      }
      return app::RunGame(options, WindowHost(), std::cout, std::cerr);
#endif
    }
#ifndef GOAT_HAS_WINDOW
    if (options.display == app::Options::Display::Window) {
      std::cerr << "goat: --window: this build has no desktop window\n";
      return app::kExitFailure;
    }
#endif
    // Only a warning: the run goes ahead without the picture.
    if (!options.screenshotPath.empty())
      std::cerr << "goat: --screenshot needs the window; no picture is written in a headless run\n";
    return app::RunHeadless(options, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "goat: " << e.what() << '\n';
    return app::kExitFailure;
  }
}
