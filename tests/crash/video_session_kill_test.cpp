// Sessions of the goat executable killed while they download a mini video
// from the fixture server (a clip of several megabytes, so that writing it
// takes a while). Half the sessions are killed after a random delay from a
// printed seed, half the moment the clip's temporary ".part" file shows up
// in the data folder (plus a random few milliseconds). Afterwards the store
// opens, the stored file name is never the temporary file, and whenever the
// file the store names is there it is the whole clip. The next session on the
// same folder, undisturbed, ends with the whole clip under the stored name.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "app/TempDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tools/ad-server/AdServer.h"

namespace {

namespace fs = std::filesystem;
using testing_app::TempDir;

constexpr const char* kKey = "MiniGameVideoFileName_1";
constexpr const char* kName = "GoatKartMini.MP4";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The common file: the mini video to download, and enough around it for the
// read to end.
std::string Common(const std::string& base) {
  return R"(<GameData><PopUpLvls RateInLvls="2_5" ShareInLvls="3" Unlockupgradevideo="1_2"/>)"
         R"(<Coins RateCoins="40" ShareCoins="30"/><AdType RotationType="2_3" RotationRewardType="2_3"/>)"
         R"(<Desc RateDesc="Rate us" ShareDesc="Share us"/>)"
         R"(<Addelay lcaddelay="0.5" lfaddelay="1" prelfdelay="0" upldelay="2" Addelay="45" AdStartdelay="20"/>)"
         R"(<shareLink urlFB="https://share.test/goat"/><AdIn pages="1_0_0_4_0_6" startFrom="0"/>)"
         R"(<MiniGamesAds AdSessionStartCount="1" AdStartdelay="0" video1=")" +
         base +
         R"(/videos/mini.mp4" videoLink1="market://details?id=com.kestrune.goatkart" FileName1="GoatKartMini"/>)"
         "</GameData>";
}

// A clip-sized body that is not the same byte over and over (a cut-off or
// mixed file shows in a comparison).
std::string Clip() {
  std::string clip(4u << 20, '\0');
  std::mt19937 rng(17);
  for (char& c : clip) c = static_cast<char>(rng());
  return clip;
}

pid_t Spawn(const std::vector<std::string>& args, const std::string& logPath) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(fd, 1);
  dup2(fd, 2);
  const int in = open("/dev/null", O_RDONLY);
  dup2(in, 0);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  std::vector<char*> argv{const_cast<char*>(GOAT_BINARY)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(GOAT_BINARY, argv.data());
  _exit(127);
}

// What the store holds, read the way the game reads it ("" on failure, with `why`).
std::map<std::string, std::string> Stored(const std::string& folder, std::string& why) {
  std::map<std::string, std::string> out;
  const std::string path = folder + "/" + std::string(eng::kPreferenceFileName);
  if (!fs::exists(path)) return out;
  eng::Log log;
  auto store = eng::SqlitePreferenceStore::Open(path, log);
  if (!store) {
    why = "the game can't open the store";
    return out;
  }
  for (const auto& [k, v] : store->Dump()) out[k] = v;
  return out;
}

// The whole-or-absent promise on the folder a session left; "" when kept.
std::string Check(const std::string& folder, const std::string& clip) {
  std::string why;
  const auto stored = Stored(folder, why);
  if (!why.empty()) return why;
  const auto it = stored.find(kKey);
  if (it == stored.end()) return "";
  const std::string& name = it->second;
  if (name != kName) return "the store names '" + name + "'";
  const fs::path file = fs::path(folder) / name;
  if (!fs::exists(file)) return "";  // named ahead of its download: not played while absent
  const std::string got = ReadFile(file.string());
  if (got != clip)
    return "the stored name holds " + std::to_string(got.size()) + " bytes, not the whole clip";
  return "";
}

TEST(VideoSessionKilled, TheStoredVideoIsWholeOrAbsent) {
  const std::string clip = Clip();
  TempDir root, scratch;
  tools::AdServer server(root.path());
  const int port = server.Start(0);
  ASSERT_GT(port, 0);
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  fs::create_directories(root / "apps");
  fs::create_directories(root / "videos");
  std::ofstream(root / "allcomman.xml") << Common(base);
  std::ofstream(root / "geoip.json") << R"({"country":"Norway"})";
  std::ofstream(root / "videos/mini.mp4", std::ios::binary) << clip;
  const std::string script = scratch / "accept.script";
  std::ofstream(script) << "at 0 network on\nat 1 tap AcceptBtn\n";

  // Headless frames run far faster than the wall clock while the download
  // takes its real time: 8000 frames give it several seconds, many times
  // what it needs.
  auto args = [&](const std::string& data) {
    return std::vector<std::string>{"--headless", "--seconds", "400",  "--dt",       "0.05", "--ad-server",
                                    base,         "--script",  script, "--data-dir", data};
  };

  // An undisturbed session first: the download does happen, and how long a
  // session takes sets the range of the random delays.
  double clean = 0;
  {
    TempDir data;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn(args(data.path()), scratch / "clean.log");
    int status = 0;
    waitpid(pid, &status, 0);
    clean = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(scratch / "clean.log");
    std::string why;
    ASSERT_EQ(Stored(data.path(), why)[kKey], kName) << why << ReadFile(scratch / "clean.log");
    ASSERT_TRUE(ReadFile(data / kName) == clip) << ReadFile(data / kName).size() << " bytes";
  }

  int seenPart = 0, leftPart = 0;
  for (unsigned seed = 5000; seed < 5008; ++seed) {
    std::mt19937 rng(seed);
    const bool onPart = seed % 2 == 1;
    const auto delay = std::chrono::microseconds(
        onPart ? std::uniform_int_distribution<long>(0, 5000)(rng)
               : std::uniform_int_distribution<long>(0, static_cast<long>(clean * 1e6 / 4))(rng));
    SCOPED_TRACE("seed " + std::to_string(seed) +
                 (onPart ? ": killed after the .part showed + " : ": killed after ") +
                 std::to_string(delay.count()) + " us");
    TempDir data;
    const fs::path part = fs::path(data.path()) / (std::string(kName) + ".part");
    const std::string log = scratch / ("session-" + std::to_string(seed) + ".log");
    const pid_t pid = Spawn(args(data.path()), log);
    int status = 0;
    bool ended = false;
    if (onPart) {
      // Watch for the temporary file until the session ends of itself.
      bool seen = false;
      while (!seen && !ended) {
        seen = fs::exists(part);
        if (!seen) {
          ended = waitpid(pid, &status, WNOHANG) == pid;
          std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
      }
      if (seen) ++seenPart;
    }
    if (!ended) {
      std::this_thread::sleep_for(delay);
      if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
      }
    }
    if (!WIFSIGNALED(status)) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(log);
    }
    if (fs::exists(part)) ++leftPart;
    EXPECT_EQ(Check(data.path(), clip), "");

    // The next session goes through over whatever the kill left.
    const pid_t next = Spawn(args(data.path()), log);
    waitpid(next, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(log);
    std::string why;
    EXPECT_EQ(Stored(data.path(), why)[kKey], kName) << why << ReadFile(log);
    EXPECT_TRUE(ReadFile(data / kName) == clip) << ReadFile(data / kName).size() << " bytes";
    EXPECT_EQ(Check(data.path(), clip), "");
  }
  std::cout << "video session kills: 8 sessions (seeds 5000-5007), the .part seen in " << seenPart
            << " of 4 watched, left behind by " << leftPart << std::endl;
  EXPECT_GT(seenPart, 0);  // the watched kills do come during the writes
}

}  // namespace
