// The endless demo script, run by the game as a player would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/TempDir.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(EndlessDemo, TiltsSwipesCrashesContinuesFallsAndEndsOnTheTryAgainBoard) {
  testing_app::TempDir tmp, data;
  const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + GOAT_BINARY +
                          "' --headless --scene EndlessRun --set-pref totalKeys=1 --summary --seconds 40"
                          " --script '" GOAT_SOURCE_DIR "/scripts/demo/endless.script' --data-dir '" +
                          data.path() + "' >'" + (tmp / "out") + "' 2>'" + (tmp / "err") + "' </dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  const std::string out = Read(tmp / "out"), err = Read(tmp / "err");
  ASSERT_EQ(WEXITSTATUS(status), 0) << err;
  // The continue cost one of the run's ten keys; the try-again board paid the coins.
  EXPECT_NE(out.find("summary: scenes EndlessRun\n"), std::string::npos) << out;
  EXPECT_NE(out.find("summary: endless: distance 1956, best 1956, coins 7, keys 1 -> 9, wallet 0 -> 7\n"),
            std::string::npos)
      << out;
  EXPECT_NE(err.find("bbbbbbbbbbbbbbbbb"), std::string::npos);  // a jump landed
  EXPECT_NE(err.find("restored gravity"), std::string::npos);   // the continue's gravity routine
  EXPECT_EQ(err.find("no screen element 'saveMePlay'"), std::string::npos);
  EXPECT_NE(err.find("goat: ran 1801 frames"), std::string::npos) << err;
}

}  // namespace
