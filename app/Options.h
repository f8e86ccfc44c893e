#pragma once
// The command line of `goat`. Parsing is separate from running so that the
// tests can check every option without starting the game.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// A value written into the preference store before the first scene starts.
struct PrefSetting {
  std::string key;
  std::variant<int, std::string> value;
  bool operator==(const PrefSetting&) const = default;
};

struct Options {
  std::string scene;              // empty: the scene at build position 0
  std::optional<double> seconds;  // run length on the real clock ...
  std::optional<long> frames;     // ... or in frames; neither: 10 seconds
  double dt = 1.0 / 60.0;         // fixed frame time
  bool dtGiven = false;           // --dt was given (a window run then steps by it too)
  std::uint64_t seed = 1;
  int screenWidth = 1280;
  int screenHeight = 800;
  std::string dataDir;             // empty: the default data folder
  std::string scriptPath;          // empty: no script
  std::vector<PrefSetting> prefs;  // in command-line order
  bool dumpPrefs = false;
  bool dumpScene = false;  // --dump-scene: the active objects at exit
  bool summary = false;    // --summary: the run's summary on standard output at exit
  bool help = false;
  bool offline = false;  // --offline: the HTTP service's reachability override reads false
  // Where the game is shown: a desktop window when a display is there (Auto),
  // or forced either way by --window / --headless.
  enum class Display { Auto, Window, Headless };
  Display display = Display::Auto;
  std::string screenshotPath;  // --screenshot: PNG of the last frame drawn, at exit
  std::string adServer;        // --ad-server: the base of every ad address; empty: unreachable defaults
  std::string adPlanPath;      // --ad-plan: how the simulated ad networks behave; empty: all fill
  // The local notifications: --now sets the wall clock their service reads
  // (Unix seconds), --from-notification launches as if from that
  // notification, --dump-notifications prints their table and exits.
  std::optional<std::int64_t> now;
  std::optional<std::int64_t> fromNotification;
  bool dumpNotifications = false;
  bool operator==(const Options&) const = default;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line is good
  bool ok() const { return error.empty(); }
};

// `args` is the command line without the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

// The --help text.
std::string UsageText();

// Strict number parsing shared with the script reader: the whole text must be
// the number, and it must be finite and in range.
std::optional<double> ParseDouble(const std::string& text);
std::optional<long long> ParseInteger(const std::string& text);

// `text` for an error line: control characters written as \n, \t or \xNN, so
// that a message about a bad value stays on one line.
std::string Printable(const std::string& text);

}  // namespace app
