// The two level demos as their headers tell them to be run: the executable,
// headless, in a fresh data folder, straight into the first village level. One wins
// it and takes Next, the other lets the time run out and retries.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct DemoRun {
  int exitCode = -1;
  std::string out, err;
  std::map<std::string, std::string> prefs;  // from --dump-prefs
};

DemoRun RunDemo(const std::string& script, const std::string& extra) {
  char pattern[] = "/tmp/goat-level-demo-XXXXXX";
  DemoRun run;
  if (!::mkdtemp(pattern)) return run;
  const std::filesystem::path dir = pattern;
  const std::string cmd =
      std::string("'") + GOAT_BINARY + "' --headless --data-dir '" + (dir / "data").string() +
      "' --scene Village_Theme --set-pref SelectedLevel=1 --set-pref tutorialIndex=1 " + extra +
      " --script '" + GOAT_SOURCE_DIR + "/scripts/demo/" + script + "' --dump-prefs --summary >'" +
      (dir / "out").string() + "' 2>'" + (dir / "err").string() + "' </dev/null";
  const int status = std::system(cmd.c_str());
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = ReadFile(dir / "out");
  run.err = ReadFile(dir / "err");
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    if (const auto eq = line.find('='); eq != std::string::npos && line.rfind("summary:", 0) != 0)
      run.prefs[line.substr(0, eq)] = line.substr(eq + 1);
  std::filesystem::remove_all(dir);
  return run;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(LevelDemos, WinLevelCompletesLevelOnePaysUnlocksAndGoesOnToLevelTwo) {
  const DemoRun run = RunDemo("win-level.script", "");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("summary: scenes Village_Theme > LoadingScene > Village_Theme\n"), std::string::npos)
      << run.out;
  EXPECT_EQ(Count(run.err, "] Level Complete\n"), 1u) << run.err;
  EXPECT_EQ(run.prefs.at("SelectedLevel"), "2");
  EXPECT_EQ(run.prefs.at("UnlockedLevels"), "2");
  EXPECT_EQ(run.prefs.at("taskIndex"), "1");
  // Score and time bonus of a won first level: well above nothing.
  EXPECT_GT(std::stoi(run.prefs.at("TotalScoreInGame")), 100);
  EXPECT_EQ(run.err.find("Exception in "), std::string::npos);
  EXPECT_EQ(run.err.find("no screen element"), std::string::npos);
}

TEST(LevelDemos, TimeUpRunsOutPaysOnceAndRetriesBackToTheMenu) {
  const DemoRun run =
      RunDemo("time-up.script", "--seconds 70 --set-pref IsPlayerPrefs=1 --set-pref TotalScoreInGame=100");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("summary: scenes Village_Theme > LoadingScene > GoatSelectionScene\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(Count(run.err, "] OnTimeUp\n"), 1u) << run.err;
  EXPECT_EQ(Count(run.err, "] Level Complete\n"), 0u);
  // Nothing knocked over, and the countdown's last frame a little below zero:
  // the page's total is -1.
  EXPECT_EQ(run.prefs.at("TotalScoreInGame"), "99");
  EXPECT_EQ(run.prefs.at("taskIndex"), "0");
  EXPECT_EQ(run.prefs.at("UnlockedLevels"), "1");
  EXPECT_EQ(run.err.find("Exception in "), std::string::npos);
  EXPECT_EQ(run.err.find("no screen element"), std::string::npos);
}

}  // namespace
