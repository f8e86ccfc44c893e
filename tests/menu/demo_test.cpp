// The main demo as `make run` plays it where there is no display: the
// executable, headless, on a fresh save, with the demo script and --summary.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(MainDemo, PlaysFromTheStartThroughLevelOneAndHomeAndSumsUp) {
  char pattern[] = "/tmp/goat-demo-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  const std::string script = std::string(GOAT_SOURCE_DIR) + "/scripts/demo/menu-to-level.script";
  const std::string cmd = std::string("'") + GOAT_BINARY +
                          "' --headless --seconds 70 --summary --data-dir '" + (dir / "data").string() +
                          "' --script '" + script + "' >'" + (dir / "out").string() + "' 2>'" +
                          (dir / "err").string() + "' </dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(dir / "err");
  const std::string out = ReadFile(dir / "out"), err = ReadFile(dir / "err");

  EXPECT_NE(
      out.find(
          "summary: scenes StartScene > LoadingScene > GoatSelectionScene > LoadingScene > Village_Theme > "
          "LoadingScene > GoatSelectionScene\n"),
      std::string::npos)
      << out;
  EXPECT_NE(out.find("summary: goats unlocked 1 -> 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("summary: levels unlocked 1 -> 2\n"), std::string::npos) << out;
  // The level was won and paid: score and time bonus on top of the 50 of a first run.
  int score = -1, before = -1, after = -1;
  ASSERT_EQ(
      std::sscanf(out.substr(out.find("summary: level score")).c_str(), "summary: level score %d", &score),
      1);
  ASSERT_EQ(
      std::sscanf(out.substr(out.find("summary: coins")).c_str(), "summary: coins %d -> %d", &before, &after),
      2);
  EXPECT_GT(score, 0);
  EXPECT_EQ(before, 50);
  EXPECT_GT(after, before + score);

  // The road as the log tells it: a goat picked and put back, the level won, Home.
  for (const char* line :
       {"] Next\n", "] Prev\n", "] can load Level1\n", "] Level Complete\n", "] g_sHomeButton\n"})
    EXPECT_NE(err.find(line), std::string::npos) << line;
  EXPECT_EQ(err.find("Exception in "), std::string::npos);
  EXPECT_EQ(err.find("no screen element"), std::string::npos);
  EXPECT_NE(err.find("final scene 'GoatSelectionScene'"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
