// A download written into the data folder while the process is killed: a
// child process writes two different clips over the same name again and
// again, and is killed by SIGKILL after a random delay from a printed seed.
// The name then holds nothing or one whole clip, never a mix or a cut-off
// one; what a kill leaves behind is only the temporary ".part" file, which no
// reader looks up, and the next write goes through over it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "game/ads/config/SafeFiles.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DownloadKilledMidWrite, TheFileIsWholeOrAbsent) {
  // Large enough that a write takes a while, so the kills land inside them.
  const std::string clipA(2 << 20, 'a'), clipB = std::string(1 << 20, 'b') + std::string(1 << 20, 'B');
  std::string pattern = (fs::temp_directory_path() / "goat-download-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string folder = pattern;
  const fs::path target = fs::path(folder) / "Promo.MP4";

  int mid = 0;  // kills that left a ".part" behind, i.e. came during a write
  for (unsigned seed = 3000; seed < 3050; ++seed) {
    std::error_code ec;
    fs::remove(target, ec);
    std::mt19937 rng(seed);
    const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(rng));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (unsigned i = 0;; ++i) game::WriteFileAtomically(folder, "Promo.MP4", i % 2 ? clipB : clipA);
    }
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", killed after " + std::to_string(delay.count()) + " us");
    ASSERT_TRUE(WIFSIGNALED(status));
    if (fs::exists(target)) {
      const std::string got = ReadAll(target);
      EXPECT_TRUE(got == clipA || got == clipB) << "a mixed or cut-off file of " << got.size() << " bytes";
    }
    if (fs::exists(fs::path(folder) / "Promo.MP4.part")) ++mid;
    // The next download writes over what the kill left.
    ASSERT_TRUE(game::WriteFileAtomically(folder, "Promo.MP4", clipB));
    EXPECT_EQ(ReadAll(target), clipB);
    EXPECT_FALSE(fs::exists(fs::path(folder) / "Promo.MP4.part"));
  }
  std::cout << "download kills: 50 runs (seeds 3000-3049), " << mid << " inside a write" << std::endl;
  EXPECT_GT(mid, 0);  // the delays fall inside the writes
  fs::remove_all(folder);
}

}  // namespace
