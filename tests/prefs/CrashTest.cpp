// Pulling the plug on the game mid-frame (SIGKILL) must never cost more than the
// writes since the last commit, and must never leave a file we can't open.
//
// A child process plays "frames" as fast as it can: each frame writes two keys,
// commits, and then reports the frame number down a pipe. The parent kills it at
// some point and checks what the file says.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "prefs/PrefsTestUtil.h"

namespace {

constexpr int kSlots = 50;  // frame f also writes "k<f % 50>" = f

// The child's whole life. Only plain calls, and out through _exit: no gtest, no
// destructors, no sanitizer exit hooks.
[[noreturn]] void PlayFrames(const std::string& path, int report_fd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a parent that crashed
  eng::Log log;
  auto store = eng::SqlitePreferenceStore::Open(path, log);
  if (!store) _exit(3);
  for (int f = 0; f < 2000000; ++f) {
    store->SetInt("frame", f);
    store->SetInt("k" + std::to_string(f % kSlots), f);
    store->Commit();
    if (!log.Lines().empty()) _exit(4);  // a commit failed
    if (write(report_fd, &f, sizeof f) != static_cast<ssize_t>(sizeof f)) _exit(5);
  }
  _exit(6);
}

bool ReadFrame(int fd, int& frame) {
  char* out = reinterpret_cast<char*>(&frame);
  std::size_t got = 0;
  while (got < sizeof frame) {
    const ssize_t n = read(fd, out + got, sizeof frame - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

struct KillPoint {
  int frames_before_kill;  // wait for this many reported commits...
  int extra_delay_us;      // ...then this long, so the kill lands at a different point of a frame
};

void PrintTo(const KillPoint& p, std::ostream* os) {
  *os << "kill after " << p.frames_before_kill << " frames + " << p.extra_delay_us << "us";
}

class CrashTest : public ::testing::TestWithParam<KillPoint> {};

TEST_P(CrashTest, KilledMidStreamLosesAtMostTheFrameInFlight) {
  const KillPoint point = GetParam();
  prefs_test::TempDir dir;
  const std::string path = dir.File("prefs.sqlite");

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    PlayFrames(path, fds[1]);
  }
  close(fds[1]);

  int last_reported = -1;
  for (int i = 0; i < point.frames_before_kill; ++i) {
    int frame = 0;
    if (!ReadFrame(fds[0], frame)) break;
    last_reported = frame;
  }
  if (point.extra_delay_us > 0) usleep(static_cast<useconds_t>(point.extra_delay_us));
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Frames reported after we stopped reading are still in the pipe.
  for (int frame = 0; ReadFrame(fds[0], frame);) last_reported = frame;
  close(fds[0]);

  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the child stopped by itself: exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
      << " (3: could not open, 4: a commit failed)";
  ASSERT_GE(last_reported, point.frames_before_kill - 1);

  // The file as the crash left it, judged by plain SQLite first. (The earliest
  // kills can land before the child even created it.)
  if (std::filesystem::exists(path)) {
    EXPECT_EQ(prefs_test::RawQuery(path, "PRAGMA integrity_check"), "ok");
  }

  eng::Log log;
  auto store = eng::SqlitePreferenceStore::Open(path, log);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));

  // Every reported frame was committed; at most one more (committed, killed
  // before it could report) may have made it.
  const int frame = store->GetInt("frame", -1);
  EXPECT_GE(frame, last_reported);
  EXPECT_LE(frame, last_reported + 1);

  // Each frame's two writes went in one transaction: the slots must agree with
  // "frame" exactly, slot i holding the last frame f <= frame with f % 50 == i.
  for (int i = 0; i < kSlots; ++i) {
    const std::string key = "k" + std::to_string(i);
    if (frame < i) {
      EXPECT_FALSE(store->HasKey(key)) << key;
    } else {
      EXPECT_EQ(store->GetInt(key, -1), frame - (frame - i) % kSlots) << key;
    }
  }
  const int keys = frame < 0 ? 0 : 1 + std::min(frame + 1, kSlots);
  EXPECT_EQ(store->Dump().size(), static_cast<std::size_t>(keys));
}

// Spread out so kills land while the file is still being created, early,
// mid-run and around WAL checkpoints (every few hundred frames), with and
// without a little extra time after a report.
INSTANTIATE_TEST_SUITE_P(KillPoints, CrashTest,
                         ::testing::Values(KillPoint{0, 0}, KillPoint{0, 3000}, KillPoint{1, 0},
                                           KillPoint{37, 0}, KillPoint{211, 40}, KillPoint{333, 0},
                                           KillPoint{517, 150}, KillPoint{800, 7}, KillPoint{1203, 400},
                                           KillPoint{1999, 0}));

}  // namespace
