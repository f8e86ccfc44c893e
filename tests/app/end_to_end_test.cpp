// The executable as a player or a CI job runs it: exit codes, what goes to
// standard output and standard error, and the preference store on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Shell.h"
#include "TempDir.h"

namespace {

using testing_app::Quote;
using testing_app::ReadFile;

// Splits at newlines; a newline at the very end does not add an empty last line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

struct GoatRun {
  int exitCode = -1;
  std::string out, err;
  std::string rawOut;  // `out` before the ad manager's launch keys were taken out
};

// The keys every launch that runs a frame writes (the launch counter, the
// two page-navigation counts and the notification series' position): the
// dumps below compare what else is stored.
std::string WithoutLaunchKeys(const std::string& out) {
  std::string kept, line;
  std::istringstream in(out);
  while (std::getline(in, line))
    if (line.rfind("SessionCount=", 0) != 0 && line.rfind("LevelsPageNavigationCount=", 0) != 0 &&
        line.rfind("UpgradePageNavigationCount=", 0) != 0 && line.rfind("Notificationtimerindex=", 0) != 0 &&
        line.rfind("Stopnotification=", 0) != 0)
      kept += line + "\n";
  return kept;
}

class GoatTest : public ::testing::Test {
 protected:
  // Runs the goat binary with `args`; `env` is put in front ("NAME=value ...").
  // The run never sees a display, so that it is headless (fixed frame time,
  // no window) on a desktop too, as on CI.
  GoatRun Goat(const std::vector<std::string>& args, const std::string& env = "") {
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + env + " ";
    cmd += Quote(GOAT_BINARY);
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote(tmp / "out.txt") + " 2>" + Quote(tmp / "err.txt") + " </dev/null";
    const int status = std::system(cmd.c_str());
    GoatRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.rawOut = ReadFile(tmp / "out.txt");
    r.out = WithoutLaunchKeys(r.rawOut);
    r.err = ReadFile(tmp / "err.txt");
    return r;
  }
  std::string Script(const std::string& text) {
    const std::string path = tmp / "input.script";
    std::ofstream(path) << text;
    return path;
  }
  testing_app::TempDir tmp;   // scratch files
  testing_app::TempDir data;  // the data folder of the runs
};

TEST_F(GoatTest, SetPrefsAreDumpedSortedAndPersistAcrossRuns) {
  GoatRun r = Goat({"--frames", "5", "--dump-prefs", "--set-pref", "A=3", "--set-pref-string", "B=x=y",
                    "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "A=3\nB=x=y\n");
  EXPECT_NE(r.rawOut.find("SessionCount=1\n"), std::string::npos) << r.rawOut;
  EXPECT_NE(r.err.find("ran 5 frames"), std::string::npos) << r.err;

  r = Goat({"--frames", "1", "--dump-prefs", "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "A=3\nB=x=y\n");
  EXPECT_NE(r.rawOut.find("SessionCount=2\n"), std::string::npos) << r.rawOut;

  // Later settings win, an int may replace a string, and order on disk is by key.
  r = Goat({"--frames", "1", "--set-pref", "B=-4", "--set-pref", "A=1", "--set-pref", "A=2",
            "--set-pref-string", "0first=zero", "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");  // nothing on stdout without --dump-prefs
  r = Goat({"--frames", "0", "--dump-prefs", "--data-dir", data.path()});
  EXPECT_EQ(r.out, "0first=zero\nA=2\nB=-4\n");
}

// The first launch schedules the series from --now; the table outlives the
// process; a launch from a "Reward" notification opens the reward pop-up
// and schedules nothing; due ones are delivered (logged headless).
TEST_F(GoatTest, NotificationsAreScheduledOnceAndALaunchFromOneReadsItsData) {
  GoatRun r = Goat({"--frames", "2", "--now", "2027-01-15T08:00:00Z", "--summary", "--offline", "--data-dir",
                    data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.rawOut.find("notifications scheduled 14\n"), std::string::npos) << r.rawOut;
  r = Goat({"--dump-notifications", "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 14u) << r.out;
  std::istringstream first(rows[0]);
  std::string word, id, due, data1;
  first >> word >> id >> word >> due >> word >> data1;
  EXPECT_EQ(due, "2027-01-16T08:00:00Z");
  EXPECT_EQ(data1, "Reward");
  EXPECT_NE(rows[13].find("due 2027-02-13T08:00:00Z data General pending"), std::string::npos) << rows[13];

  r = Goat({"--seconds", "6", "--from-notification", id, "--now", "1800090000", "--summary", "--offline",
            "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("-------- Show Reward Popup"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("NotificationRewardHandler Open"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("notifications: delivered " + id), std::string::npos) << r.err;
  EXPECT_NE(r.rawOut.find("notifications scheduled 0\n"), std::string::npos) << r.rawOut;

  EXPECT_EQ(Goat({"--now", "yesterday"}).exitCode, 2);
  EXPECT_EQ(Goat({"--from-notification", "-3"}).exitCode, 2);
}

TEST_F(GoatTest, AFreshDataFolderDumpsNothing) {
  // Neither folder level exists yet; the run has to create both.
  const GoatRun r = Goat({"--frames", "2", "--dump-prefs", "--data-dir", data / "new/nested"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(std::filesystem::is_directory(data / "new/nested"));
}

TEST_F(GoatTest, TheDefaultDataFolderFollowsXdgThenHome) {
  GoatRun r = Goat({"--frames", "1", "--set-pref", "K=9"}, "XDG_DATA_HOME=" + Quote(data.path()));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(data / "goat"));
  r = Goat({"--frames", "1", "--dump-prefs"}, "XDG_DATA_HOME=" + Quote(data.path()));
  EXPECT_EQ(r.out, "K=9\n");

  r = Goat({"--frames", "1", "--set-pref", "H=1", "--dump-prefs"},
           "-u XDG_DATA_HOME HOME=" + Quote(data.path()));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "H=1\n");
  EXPECT_TRUE(std::filesystem::is_directory(data / ".local/share/goat"));
}

TEST_F(GoatTest, AnUnknownSceneIsAUsageErrorAndTouchesNoSave) {
  GoatRun r = Goat({"--scene", "NoSuchScene", "--set-pref", "A=1", "--data-dir", data.path()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("unknown scene 'NoSuchScene'"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  // A second run reads the store back, to show that A=1 was not saved by the refused one.
  r = Goat({"--frames", "0", "--dump-prefs", "--data-dir", data.path()});
  EXPECT_EQ(r.out, "");
}

TEST_F(GoatTest, TheNamedSceneIsWhereTheRunStarts) {
  const GoatRun r = Goat({"--scene", "GoatSelectionScene", "--frames", "3", "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("ran 3 frames; final scene 'GoatSelectionScene'"), std::string::npos) << r.err;
}

TEST_F(GoatTest, BadCommandLinesExitWithTwoAndSayWhy) {
  // Each message is a fragment to be found in standard error. No case names a data folder, so a
  // command line added here must be one that is refused, or the run would use the default folder.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "goat: unknown option '--bogus'"},
      {{"--frames"}, "goat: --frames needs a value"},
      {{"--frames", "many"}, "goat: --frames: 'many' is not"},
      {{"--set-pref", "A=x"}, "goat: --set-pref: 'A=x' is not"},
      {{"--screen", "wide"}, "goat: --screen: 'wide' is not"},
      {{"--seconds", "1", "--frames", "1"}, "can't be used together"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(message);
    const GoatRun r = Goat(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(GoatTest, HelpGoesToStandardOutput) {
  const GoatRun r = Goat({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  // rfind with position 0 can match only at the start, so this is a "starts with" check.
  EXPECT_EQ(r.out.rfind("Usage: goat", 0), 0u) << r.out;
  EXPECT_EQ(r.err, "");
}

TEST_F(GoatTest, ScriptQuitStopsTheRunEarly) {
  const std::string script = Script("# stop half a second in\nat 0.5 quit\n");
  GoatRun r = Goat({"--scene", "GoatSelectionScene", "--script", script, "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("goat: ran 31 frames"), std::string::npos) << r.err;  // the frame starting at 0.5 runs
  EXPECT_EQ(r.out, "");
  // A plain start plays the 3-s splash movie in its first frames: the third
  // frame starts past 0.5 s.
  r = Goat({"--script", script, "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("goat: ran 3 frames"), std::string::npos) << r.err;
}

TEST_F(GoatTest, LogLinesGoToStandardErrorStampedWithTheGameTime) {
  const GoatRun r = Goat({"--dt", "0.015625", "--frames", "40", "--scene", "LoadingScene", "--script",
                          Script("at 0.25 tap PlayButton\n"), "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.err);
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "[    0.250] script: no screen element 'PlayButton' to tap"),
      lines.end())
      << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(GoatTest, BadScriptsExitWithTwoNamingTheLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"at 1 quit\n\nat 0.5 touch-up\n", "line 3: time 0.5 is earlier"},
      {"at 0 wiggle\n", "line 1: unknown event 'wiggle'"},
      {"# fine\nat 0 touch-down 1\n", "line 2: 'touch-down' takes 2 arguments, got 1"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    const std::string path = Script(text);
    // The setting is there for the check at the end of the test: it would show up in the store if
    // a script were refused too late.
    const GoatRun r = Goat({"--script", path, "--set-pref", "A=1", "--data-dir", data.path()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("goat: script " + path + ": " + message), std::string::npos) << r.err;
  }
  const GoatRun missing = Goat({"--script", tmp / "absent.script", "--data-dir", data.path()});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("can't read the script file"), std::string::npos) << missing.err;
  // None of the refused runs wrote its setting.
  EXPECT_EQ(Goat({"--frames", "0", "--dump-prefs", "--data-dir", data.path()}).out, "");
}

TEST_F(GoatTest, AnUnusableDataFolderIsARuntimeFailure) {
  std::ofstream(tmp / "plain-file") << "not a folder";
  // The data path names an existing plain file, so no store can be opened in it. The command line
  // itself is well formed, hence exit code 1 and not the 2 of usage errors.
  const GoatRun r = Goat({"--frames", "1", "--data-dir", tmp / "plain-file"});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("can't open the preference store"), std::string::npos) << r.err;
}

TEST_F(GoatTest, ADamagedStoreIsMovedAsideAndTheGameStartsFromDefaults) {
  const std::string garbage = "this was never a preference store\n";
  std::ofstream(data / "prefs.sqlite") << garbage;
  GoatRun r = Goat({"--frames", "2", "--dump-prefs", "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");  // defaults: nothing stored
  EXPECT_EQ(ReadFile(data / "prefs.sqlite.damaged-1"), garbage);
  const std::string line = "[    0.000] PreferenceStore: could not read " + data / "prefs.sqlite";
  const std::string tail =
      "moved it aside to " + data / "prefs.sqlite.damaged-1" + " and starting from defaults";
  const auto lines = Lines(r.err);
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [&](const std::string& l) {
                           return l.rfind(line, 0) == 0 && l.size() >= tail.size() &&
                                  l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
                         }),
            lines.end())
      << r.err;
  EXPECT_NE(r.err.find("ran 2 frames"), std::string::npos) << r.err;

  // The fresh store is a good one: the next run keeps what is written into it.
  r = Goat({"--frames", "1", "--set-pref", "A=5", "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  r = Goat({"--frames", "0", "--dump-prefs", "--data-dir", data.path()});
  EXPECT_EQ(r.out, "A=5\n");
  EXPECT_EQ(r.err.find("PreferenceStore"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite.damaged-2"));
}

TEST_F(GoatTest, TheDemoScriptsRun) {
  // The scripts share one data folder, and the order of a directory iterator is unspecified, so
  // each must run whatever settings an earlier one left.
  for (const auto& f : std::filesystem::directory_iterator(GOAT_SOURCE_DIR "/scripts/demo")) {
    if (f.path().extension() != ".script") continue;
    SCOPED_TRACE(f.path().string());
    const GoatRun r = Goat({"--script", f.path().string(), "--seconds", "3", "--data-dir", data.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
}

}  // namespace

namespace {

class SceneDumpTest : public GoatTest {};

TEST_F(SceneDumpTest, EveryActiveObjectOneLineWithItsPathPositionAndScreenRectangle) {
  const GoatRun r = Goat({"--frames", "3", "--scene", "Village_Theme", "--set-pref", "tutorialIndex=1",
                          "--dump-prefs", "--dump-scene", "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  const auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // The prefs first, then the scene.
  const auto prefs = std::find(lines.begin(), lines.end(), "tutorialIndex=1");
  const auto scene = std::find(lines.begin(), lines.end(), "LevelBounds at (0.00, 0.00, 0.00)");
  ASSERT_NE(prefs, lines.end());
  ASSERT_NE(scene, lines.end());
  EXPECT_LT(prefs, scene);
  // A screen element of the briefing with its rectangle; a child by its path.
  EXPECT_TRUE(has("TaskPopUp/TaskPopUpBG at (0.50, 0.50, 5.00) ui (280, 170, 720, 460)"));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("Main Camera/GuideArrow at (", 0) == 0;
  }));
  // The hidden and the destroyed are left out: the result pages wait hidden,
  // the goats not chosen are gone.
  for (const std::string& line : lines) {
    EXPECT_NE(line.rfind("LevelComplete", 0), 0u) << line;
    EXPECT_NE(line.rfind("_Goat2 ", 0), 0u) << line;
  }
  // Every scene line has the same shape.
  for (auto it = scene; it != lines.end(); ++it) {
    const size_t at = it->find(" at (");
    ASSERT_NE(at, std::string::npos) << *it;
    EXPECT_GT(at, 0u) << *it;
  }
}

// A bad ad plan stops the run before it starts, like a bad script; a good one
// shapes the simulated networks (here: no AdMob rewarded fill).
TEST_F(GoatTest, AnAdPlanIsCheckedBeforeTheRunAndShapesTheNetworks) {
  const std::string bad = tmp / "bad.plan";
  std::ofstream(bad) << "admob rewarded fill=perhaps\n";
  GoatRun r = Goat({"--frames", "1", "--ad-plan", bad, "--data-dir", data.path()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("goat: ad plan " + bad + ": line 1: fill takes yes or no, comma separated"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite"));

  const std::string good = tmp / "good.plan";
  std::ofstream(good) << "admob rewarded fill=no latency=0.1\n";
  r = Goat(
      {"--frames", "120", "--ad-plan", good, "--scene", "GoatSelectionScene", "--data-dir", data.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("Admob HandleRewardBasedVideoFailedToLoad message: No fill"), std::string::npos)
      << r.err;
}

}  // namespace
