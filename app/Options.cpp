#include "app/Options.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/platform/LocalNotifications.h"

namespace app {

std::optional<double> ParseDouble(const std::string& text) {
  // strtod skips leading white space, so " 5" has to be turned away here to keep the whole text a
  // number.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The end pointer catches trailing text such as "5s". The finite check rejects "inf" and "nan",
  // and also "1e999", which strtod turns into infinity.
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long long> ParseInteger(const std::string& text) {
  long long v = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;  // from_chars takes no '+'
  auto [ptr, ec] = std::from_chars(first, last, v);
  // Three ways to fail: no number or one too large for long long (ec), text left over as in "12x"
  // (ptr), and nothing to read, as in "" or a lone "+".
  if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
  return v;
}

std::string Printable(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (u < 0x20 || u == 0x7f)
      out += std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
    else
      out += c;
  }
  return out;
}

namespace {

// Covers the full 64-bit range, which ParseInteger can't hold. from_chars takes no sign for an
// unsigned type, so both "-1" and "+1" are refused.
std::optional<std::uint64_t> ParseUnsigned(const std::string& text) {
  std::uint64_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// "1280x800": both sides whole numbers from 1 to 16384.
bool ParseScreenSize(const std::string& text, int& w, int& h) {
  // Splitting at the first 'x' is enough: "1280x800" gives 1280 and 800, while "1280x800x2" leaves
  // "800x2", which ParseInteger refuses.
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const auto a = ParseInteger(text.substr(0, x));
  const auto b = ParseInteger(text.substr(x + 1));
  if (!a || !b || *a < 1 || *b < 1 || *a > 16384 || *b > 16384) return false;
  // ParseInteger allows a leading '+', but a screen size doesn't. Both sides have parsed by now,
  // so neither index can fall outside the text. The outputs are written only after this last
  // check, so a bad size leaves them unchanged.
  if (text[0] == '+' || text[x + 1] == '+') return false;
  w = static_cast<int>(*a);
  h = static_cast<int>(*b);
  return true;
}

// "http://HOST..." or "https://HOST...": a host after the scheme, and no
// blank or control character anywhere (they would end up in every request).
bool IsServerAddress(const std::string& text) {
  std::size_t scheme = 0;
  if (text.rfind("http://", 0) == 0)
    scheme = 7;
  else if (text.rfind("https://", 0) == 0)
    scheme = 8;
  else
    return false;
  if (text.size() == scheme || text[scheme] == '/' || text[scheme] == ':') return false;
  for (const char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

// "KEY=VALUE", split at the first '='; the key must not be empty.
bool SplitSetting(const std::string& text, std::string& key, std::string& value) {
  // Later '=' signs belong to the value: "a=b=c" gives key "a" and value "b=c". "a=" gives an
  // empty value, which --set-pref-string stores and --set-pref refuses, since ParseInteger needs a
  // digit.
  const auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  key = text.substr(0, eq);
  value = text.substr(eq + 1);
  return true;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions r;
  Options& o = r.options;
  auto fail = [&r](std::string message) {
    r.error = std::move(message);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& opt = args[i];
    if (opt == "--help") {
      o.help = true;
      continue;
    }
    if (opt == "--dump-prefs") {
      o.dumpPrefs = true;
      continue;
    }
    if (opt == "--dump-scene") {
      o.dumpScene = true;
      continue;
    }
    if (opt == "--summary") {
      o.summary = true;
      continue;
    }
    if (opt == "--offline") {
      o.offline = true;
      continue;
    }
    if (opt == "--dump-notifications") {
      o.dumpNotifications = true;
      continue;
    }
    if (opt == "--window" || opt == "--headless") {
      const auto want = opt == "--window" ? Options::Display::Window : Options::Display::Headless;
      if (o.display != Options::Display::Auto && o.display != want)
        return fail("--window and --headless can't be used together");
      o.display = want;
      continue;
    }
    static const char* const kWithValue[] = {
        "--scene",      "--seconds",   "--frames",  "--dt",       "--seed",
        "--screen",     "--data-dir",  "--script",  "--set-pref", "--set-pref-string",
        "--screenshot", "--ad-server", "--ad-plan", "--now",      "--from-notification"};
    bool known = false;
    for (const char* k : kWithValue) known = known || opt == k;
    if (!known) return fail("unknown option '" + Printable(opt) + "'");
    if (i + 1 >= args.size()) return fail(opt + " needs a value");
    const std::string& v = args[++i];
    auto bad = [&](const char* expected) {
      return fail(opt + ": '" + Printable(v) + "' is not " + expected);
    };

    if (opt == "--scene") {
      if (v.empty()) return bad("a scene name");
      o.scene = v;
    } else if (opt == "--seconds") {
      const auto s = ParseDouble(v);
      if (!s || *s < 0) return bad("a number of seconds (0 or more)");
      o.seconds = *s;
    } else if (opt == "--frames") {
      const auto n = ParseInteger(v);
      if (!n || *n < 0 || *n > LONG_MAX) return bad("a number of frames (0 or more)");
      o.frames = static_cast<long>(*n);
    } else if (opt == "--dt") {
      const auto s = ParseDouble(v);
      if (!s || *s <= 0) return bad("a frame time in seconds (more than 0)");
      o.dt = *s;
      o.dtGiven = true;
    } else if (opt == "--seed") {
      const auto n = ParseUnsigned(v);
      if (!n) return bad("a seed (a whole number, 0 or more)");
      o.seed = *n;
    } else if (opt == "--screen") {
      if (!ParseScreenSize(v, o.screenWidth, o.screenHeight))
        return bad("a screen size WIDTHxHEIGHT (such as 1280x800)");
    } else if (opt == "--data-dir") {
      if (v.empty()) return bad("a folder");
      o.dataDir = v;
    } else if (opt == "--script") {
      if (v.empty()) return bad("a script file");
      o.scriptPath = v;
    } else if (opt == "--set-pref") {
      std::string key, text;
      if (!SplitSetting(v, key, text)) return bad("KEY=INT");
      const auto n = ParseInteger(text);
      if (!n || *n < INT_MIN || *n > INT_MAX) return bad("KEY=INT with a 32-bit whole number");
      o.prefs.push_back({key, static_cast<int>(*n)});
    } else if (opt == "--ad-server") {
      if (!IsServerAddress(v)) return bad("an http:// or https:// address");
      o.adServer = v;
    } else if (opt == "--ad-plan") {
      if (v.empty()) return bad("an ad plan file");
      o.adPlanPath = v;
    } else if (opt == "--now") {
      const auto t = eng::LocalNotifications::ParseTime(v);
      if (!t) return bad("a time (Unix seconds, or YYYY-MM-DDTHH:MM:SSZ)");
      o.now = *t;
    } else if (opt == "--from-notification") {
      const auto n = ParseInteger(v);
      if (!n || *n < 0) return bad("a notification id (a whole number, 0 or more)");
      o.fromNotification = *n;
    } else if (opt == "--screenshot") {
      if (v.empty()) return bad("a file name for the picture");
      o.screenshotPath = v;
    } else {  // --set-pref-string
      std::string key, text;
      if (!SplitSetting(v, key, text)) return bad("KEY=TEXT");
      o.prefs.push_back({key, text});
    }
  }
  if (o.seconds && o.frames) return fail("--seconds and --frames can't be used together");
  return r;
}

std::string UsageText() {
  return R"(Usage: goat [OPTION]...
Runs the goat game: in a desktop window when a display is available,
otherwise headless with a fixed frame time.

  --scene NAME              start in scene NAME instead of the one at build position 0
  --seconds S               run for S seconds of the real clock (default: 10)
  --frames N                run for N frames instead
  --dt SECONDS              frame time (default: 1/60); in the window too when given
  --seed N                  seed of the random source (default: 1)
  --screen WxH              screen size in pixels (default: 1280x800)
  --data-dir DIR            folder of the preference store (default:
                            $XDG_DATA_HOME/goat, else ~/.local/share/goat)
  --script FILE             feed timed input from FILE (see README.md)
  --set-pref KEY=INT        store an int before the first scene starts (repeatable)
  --set-pref-string KEY=TEXT  store a string before the first scene starts (repeatable)
  --dump-prefs              print every stored key=value at exit, sorted
  --dump-scene              print every active object at exit: its path, world
                            position and screen rectangle, one line each
  --summary                 print a summary of the run at exit: scenes visited,
                            level score, coins, goats and levels unlocked (and
                            the horse menus', endless run's and ad manager's
                            lines when they ran)
  --window                  open the desktop window (fails without a display)
  --headless                never open a window, even where a display exists
  --offline                 behave as without a network: no download is tried
                            and the reachability test reads false
  --screenshot FILE         write the last frame drawn as a PNG at exit (window only)
  --ad-server URL           fetch the ad configuration from URL (default: an
                            address nothing answers, so the built-in values stand)
  --ad-plan FILE            how the simulated ad networks answer (see README.md;
                            default: every load fills after 0.5 s, videos complete)
  --now TIME                the wall clock of the local notifications: Unix
                            seconds or YYYY-MM-DDTHH:MM:SSZ (default: the system's)
  --from-notification ID    launch as if from the local notification ID
  --dump-notifications      print the table of local notifications and exit
  --help                    show this text

Exit codes: 0 ok, 1 runtime failure, 2 bad command line or script.
)";
}

}  // namespace app
