#pragma once
// The headless run: the game with a fixed frame time, no window, input from
// an optional script. A windowed run can reuse the same set-up and feeder
// with a real clock.
#include <functional>
#include <iosfwd>

#include "app/Options.h"
#include "app/Script.h"

namespace eng {
class Engine;
}

namespace app {

// Exit codes of the executable.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Steps `engine` with the fixed frame time `options.dt` until the run length
// is reached (--frames, else --seconds on the real clock, default 10 s), a
// script `quit` has been fed, or the game asked to quit. Before each frame,
// `script` (may be null) feeds the events due by the frame's start time.
// Returns the number of frames run.
long RunFrames(eng::Engine& engine, const Options& options, ScriptFeeder* script);

// How the frames are run once the first scene is ready: headless (RunFrames)
// or in the desktop window. `beforeLoad` runs before the first scene loads.
struct FrameHost {
  std::function<void(eng::Engine&)> beforeLoad;
  std::function<long(eng::Engine&, const Options&, ScriptFeeder*)> run;
};

// The whole program after the command line has been parsed. The debug log and
// the closing frame count go to `err`; `out` gets only the --summary,
// --dump-prefs and --dump-scene lines.
int RunGame(const Options& options, const FrameHost& host, std::ostream& out, std::ostream& err);
// RunGame with the headless frame loop.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
