// Sessions of the goat executable killed at a random moment. Each session
// plays a demo script that pays and spends coins and unlocks a goat or a
// level; it is killed (SIGKILL, then SIGTERM) after a random delay from a
// printed seed. Afterwards:
//  - the store file opens with SQLite and passes `PRAGMA integrity_check`;
//  - its whole content (every key with its value) is one of the states the
//    same session's store passes through when it runs to the end undisturbed
//    (replayed in this process, recorded at every commit). So every key holds
//    its value from before or after the interrupted write, and the wallet is
//    the replay's wallet at some commit;
//  - the game's own store opens it as it is (nothing moved aside) and reads
//    the same values.
// And a full disk: a session whose files may not grow past a few pages logs
// the failed writes and plays on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "app/HeadlessRun.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/ProcessState.h"

namespace {

namespace fs = std::filesystem;
using State = std::map<std::string, std::string>;  // key -> value as text

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "goat-crash-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Session {
  const char* name;
  std::vector<std::string> args;  // without --data-dir
};

std::string Demo(const char* file) { return std::string(GOAT_SOURCE_DIR) + "/scripts/demo/" + file; }

// Two sessions: a level won from the level scene (the wallet paid, level 2
// unlocked and selected), and the main demo from a fresh save (menu, goat
// pages, level 1 won, back home).
const std::vector<Session>& Sessions() {
  static const std::vector<Session> sessions = {
      {"win-level",
       {"--headless", "--offline", "--scene", "Village_Theme", "--set-pref", "SelectedLevel=1", "--set-pref",
        "tutorialIndex=1", "--set-pref", "TotalScoreInGame=300", "--script", Demo("win-level.script")}},
      {"menu-to-level",
       {"--headless", "--offline", "--seconds", "46", "--script", Demo("menu-to-level.script")}},
  };
  return sessions;
}

State ReadRaw(const std::string& path, std::string& error);

// Runs the session to its end in this process and records the store's
// content after every frame's commit (and before the first: no file, then the
// command line's settings).
std::vector<State> Replay(const Session& s) {
  // Each replay starts from the process-wide values a fresh process has, as
  // the killed sessions do (the one before may have left some changed).
  game::ProcessState::Reset();
  TempDir data;
  std::vector<std::string> args = s.args;
  args.insert(args.end(), {"--data-dir", data.path()});
  const app::ParsedOptions parsed = app::ParseOptions(args);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  std::vector<State> states{State{}};
  auto record = [&states](eng::Engine& e) {
    State now;
    for (const auto& [k, v] : e.prefs().Dump()) now[k] = v;
    if (now != states.back()) states.push_back(std::move(now));
  };
  app::FrameHost host;
  host.beforeLoad = record;  // the command line's settings are committed by then
  host.run = [&](eng::Engine& engine, const app::Options& options, app::ScriptFeeder* script) {
    // The headless loop (app::RunFrames), with a look at the store after each frame.
    long frames = 0;
    double movie = 0.0;
    const double seconds = options.seconds.value_or(10.0);
    while (engine.time().unscaledTime() < seconds - 1e-6) {
      const bool quit = script && script->FeedDue(engine.time().unscaledTime(), engine);
      engine.Step(options.dt + movie);
      ++frames;
      record(engine);
      movie = engine.suspendedFor();
      if (movie > 0) engine.EndSuspension();
      if (quit || engine.quitRequested()) break;
    }
    return frames;
  };
  std::ostringstream out, err;
  EXPECT_EQ(app::RunGame(parsed.options, host, out, err), app::kExitOk) << err.str();
  // What the quit wrote last.
  std::string error;
  State last = ReadRaw(data.path() + "/" + std::string(eng::kPreferenceFileName), error);
  EXPECT_EQ(error, "");
  if (last != states.back()) states.push_back(std::move(last));
  return states;
}

// The store file read straight with SQLite. `error` is set when it fails to
// open or the integrity check fails; a missing file or table reads as empty.
State ReadRaw(const std::string& path, std::string& error) {
  State state;
  if (!fs::exists(path)) return state;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    error = std::string("open: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return state;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK ||
      sqlite3_step(st) != SQLITE_ROW ||
      std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) != "ok") {
    error = std::string("integrity_check: ") + sqlite3_errmsg(db);
  }
  sqlite3_finalize(st);
  if (error.empty() &&
      sqlite3_prepare_v2(db, "SELECT key, ival, sval FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      state[key] = sqlite3_column_type(st, 1) == SQLITE_INTEGER
                       ? std::to_string(sqlite3_column_int64(st, 1))
                       : std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return state;
}

std::string Show(const State& s) {
  std::string out;
  for (const auto& [k, v] : s) out += k + "=" + v + " ";
  return out;
}

// How `s` differs from the nearest of `states` (the fewest keys apart).
std::string Nearest(const State& s, const std::vector<State>& states) {
  std::string best;
  size_t fewest = SIZE_MAX;
  for (size_t i = 0; i < states.size(); ++i) {
    std::string diff;
    size_t n = 0;
    std::set<std::string> keys;
    for (const auto& kv : s) keys.insert(kv.first);
    for (const auto& kv : states[i]) keys.insert(kv.first);
    for (const std::string& k : keys) {
      const auto a = s.find(k), b = states[i].find(k);
      const std::string va = a == s.end() ? "(none)" : a->second,
                        vb = b == states[i].end() ? "(none)" : b->second;
      if (va != vb) {
        ++n;
        diff += k + "=" + va + " (replay " + vb + ") ";
      }
    }
    if (n < fewest) {
      fewest = n;
      best =
          "nearest replay state " + std::to_string(i) + " of " + std::to_string(states.size()) + ": " + diff;
    }
  }
  return best;
}

pid_t Spawn(const std::vector<std::string>& args, const std::string& logPath,
            rlim_t fileLimit = RLIM_INFINITY) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(fd, 1);
  dup2(fd, 2);
  const int in = open("/dev/null", O_RDONLY);
  dup2(in, 0);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  if (fileLimit != RLIM_INFINITY) {
    // A full disk: writes past the limit fail with EFBIG instead of a signal.
    signal(SIGXFSZ, SIG_IGN);
    rlimit r{fileLimit, fileLimit};
    setrlimit(RLIMIT_FSIZE, &r);
  }
  std::vector<char*> argv{const_cast<char*>(GOAT_BINARY)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(GOAT_BINARY, argv.data());
  _exit(127);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct KillRun {
  unsigned seed = 0;
  const Session* session = nullptr;
  std::chrono::milliseconds delay{};
  bool killed = false;  // false: the session had ended before the signal
  std::string failure;  // empty when every check passed
};

// Seconds a session runs undisturbed, measured once per session.
double CleanRunSeconds(const Session& s) {
  TempDir data;
  std::vector<std::string> args = s.args;
  args.insert(args.end(), {"--data-dir", data.path()});
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = Spawn(args, data.path() + ".log");
  int status = 0;
  waitpid(pid, &status, 0);
  fs::remove(data.path() + ".log");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << s.name;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

KillRun RunAndKill(unsigned seed, int sig, const std::vector<double>& durations,
                   const std::vector<std::vector<State>>& replays) {
  KillRun r;
  r.seed = seed;
  std::mt19937 rng(seed);
  const size_t which = std::uniform_int_distribution<size_t>(0, Sessions().size() - 1)(rng);
  r.session = &Sessions()[which];
  r.delay = std::chrono::milliseconds(
      static_cast<long>(std::uniform_real_distribution<double>(0.0, durations[which] * 1000.0)(rng)));
  TempDir data;
  std::vector<std::string> args = r.session->args;
  args.insert(args.end(), {"--data-dir", data.path()});
  const std::string log = data.path() + "/session.log";
  const pid_t pid = Spawn(args, log);
  std::this_thread::sleep_for(r.delay);
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, sig);
    waitpid(pid, &status, 0);
  }
  r.killed = WIFSIGNALED(status);
  if (!r.killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    r.failure = "the session failed on its own: " + ReadFile(log);
    return r;
  }

  const std::string store = data.path() + "/" + std::string(eng::kPreferenceFileName);
  std::string error;
  const State raw = ReadRaw(store, error);
  if (!error.empty()) {
    r.failure = "store damaged: " + error;
    return r;
  }
  const std::vector<State>& states = replays[which];
  if (std::find(states.begin(), states.end(), raw) == states.end()) {
    r.failure = "store holds a state the replay never committed: " + Nearest(raw, states);
    return r;
  }
  eng::Log gameLog;
  auto reopened = eng::SqlitePreferenceStore::Open(store, gameLog);
  if (!reopened) {
    r.failure = "the game can't open the store";
    return r;
  }
  State read;
  for (const auto& [k, v] : reopened->Dump()) read[k] = v;
  if (read != raw || !gameLog.Lines().empty()) r.failure = "the game reads it otherwise: " + Show(read);
  return r;
}

class CrashTest : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    for (const Session& s : Sessions()) {
      replays_.push_back(Replay(s));
      durations_.push_back(CleanRunSeconds(s));
      std::cout << "session " << s.name << ": " << replays_.back().size() << " store states, "
                << durations_.back() << " s undisturbed" << std::endl;
    }
    game::ProcessState::Reset();
  }
  static inline std::vector<std::vector<State>> replays_;
  static inline std::vector<double> durations_;
};

TEST_P(CrashTest, AKilledSessionLeavesACommittedState) {
  const int sig = GetParam();
  // The replays must have something to tell apart: the sessions pay, spend
  // and unlock, so the wallet takes more than one value.
  for (const auto& states : replays_) {
    std::set<std::string> wallets;
    for (const State& s : states)
      if (auto it = s.find("TotalScoreInGame"); it != s.end()) wallets.insert(it->second);
    ASSERT_GE(wallets.size(), 2u);
  }
  constexpr unsigned kRuns = 50, kParallel = 6;
  const unsigned base = sig == SIGKILL ? 1000 : 2000;
  std::vector<KillRun> runs;
  for (unsigned first = 0; first < kRuns; first += kParallel) {
    std::vector<std::future<KillRun>> batch;
    for (unsigned i = first; i < std::min(kRuns, first + kParallel); ++i)
      batch.push_back(std::async(std::launch::async, RunAndKill, base + i, sig, durations_, replays_));
    for (auto& f : batch) runs.push_back(f.get());
  }
  int killed = 0;
  for (const KillRun& r : runs) {
    killed += r.killed;
    EXPECT_EQ(r.failure, "") << "seed " << r.seed << " (" << r.session->name << ", " << strsignal(sig)
                             << " after " << r.delay.count() << " ms)";
  }
  std::cout << strsignal(sig) << ": " << runs.size() << " runs, " << killed << " killed mid-session"
            << std::endl;
  EXPECT_GE(killed, static_cast<int>(kRuns) / 2);  // the delays fall inside the sessions
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashTest, ::testing::Values(SIGKILL, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return std::string(i.param == SIGKILL ? "Kill" : "Term");
                         });

// A disk that fills up mid-session: a small tmpfs as the data folder where
// one can be mounted here, else a limit on the size of the files the session
// writes. Either way the new store fits and its log soon doesn't, so the
// commits start failing. The failure is logged (once per reason), the session
// plays to its end, and the game goes on with the values it holds (the win is
// paid in memory); the file left behind is intact.
class FullDiskTest : public ::testing::TestWithParam<bool> {};

TEST_P(FullDiskTest, FailedWritesAreLoggedAndTheGamePlaysOn) {
  const bool tmpfs = GetParam();
  TempDir data;
  if (tmpfs && mount("tmpfs", data.path().c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here: " << strerror(errno);
  std::vector<std::string> args = Sessions()[0].args;
  args.insert(args.end(), {"--data-dir", data.path(), "--dump-prefs"});
  const std::string log = data.path() + ".log";
  // SQLite's shared-memory index takes 32 KiB and the new store two pages.
  const pid_t pid = Spawn(args, log, tmpfs ? RLIM_INFINITY : 48 * 1024);
  int status = 0;
  waitpid(pid, &status, 0);
  const std::string out = ReadFile(log);
  fs::remove(log);
  std::string error;
  const State left = ReadRaw(data.path() + "/" + std::string(eng::kPreferenceFileName), error);
  if (tmpfs) umount2(data.path().c_str(), MNT_DETACH);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  EXPECT_NE(out.find("PreferenceStore: commit failed"), std::string::npos) << out;
  EXPECT_NE(out.find("SelectedLevel=2\n"), std::string::npos) << out;
  EXPECT_EQ(error, "");
  const auto selected = left.find("SelectedLevel");
  EXPECT_TRUE(selected == left.end() || selected->second != "2")
      << "the store was expected to fill up before the win";
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return std::string(i.param ? "Tmpfs" : "FileSizeLimit");
                         });

}  // namespace
