// The command line: every option's good forms, and the bad ones that must be
// refused with a message that names the problem.
#include <gtest/gtest.h>

#include <functional>

#include "app/Options.h"

namespace {

using app::Options;
using app::ParseOptions;

// A case states only what differs from the defaults. The test applies that edit to a fresh Options
// and compares the whole object, so an option that also changes something else by mistake is
// noticed by the comparison.
struct GoodCase {
  std::vector<std::string> args;
  std::function<void(Options&)> expect;  // applied to the defaults
};

TEST(OptionsTest, GoodCommandLines) {
  const std::vector<GoodCase> cases = {
      {{}, [](Options&) {}},
      {{"--scene", "Village_Theme"}, [](Options& o) { o.scene = "Village_Theme"; }},
      {{"--seconds", "2.5"}, [](Options& o) { o.seconds = 2.5; }},
      {{"--seconds", "0"}, [](Options& o) { o.seconds = 0.0; }},
      {{"--frames", "5"}, [](Options& o) { o.frames = 5; }},
      {{"--dt", "0.015625"}, [](Options& o) { o.dt = 0.015625, o.dtGiven = true; }},
      {{"--seed", "18446744073709551615"}, [](Options& o) { o.seed = 18446744073709551615ull; }},
      {{"--seed", "0"}, [](Options& o) { o.seed = 0; }},
      {{"--screen", "640x480"}, [](Options& o) { o.screenWidth = 640, o.screenHeight = 480; }},
      {{"--data-dir", "/tmp/goat data"}, [](Options& o) { o.dataDir = "/tmp/goat data"; }},
      {{"--script", "demo.script"}, [](Options& o) { o.scriptPath = "demo.script"; }},
      {{"--dump-prefs"}, [](Options& o) { o.dumpPrefs = true; }},
      {{"--dump-scene"}, [](Options& o) { o.dumpScene = true; }},
      {{"--help"}, [](Options& o) { o.help = true; }},
      {{"--window"}, [](Options& o) { o.display = Options::Display::Window; }},
      {{"--headless", "--headless"}, [](Options& o) { o.display = Options::Display::Headless; }},
      {{"--screenshot", "shot.png"}, [](Options& o) { o.screenshotPath = "shot.png"; }},
      {{"--offline"}, [](Options& o) { o.offline = true; }},
      {{"--ad-server", "http://127.0.0.1:8080"}, [](Options& o) { o.adServer = "http://127.0.0.1:8080"; }},
      {{"--ad-plan", "plan.txt"}, [](Options& o) { o.adPlanPath = "plan.txt"; }},
      {{"--now", "1800000000"}, [](Options& o) { o.now = 1800000000; }},
      {{"--now", "2027-01-15T08:00:00Z"}, [](Options& o) { o.now = 1800000000; }},
      {{"--from-notification", "2147483646"}, [](Options& o) { o.fromNotification = 2147483646; }},
      {{"--dump-notifications"}, [](Options& o) { o.dumpNotifications = true; }},
      // Settings keep their order; a value is split at the first '='.
      {{"--set-pref", "A=3", "--set-pref-string", "B=x=y", "--set-pref", "A=-7", "--set-pref-string",
        "C=", "--set-pref", "Max=2147483647", "--set-pref", "Min=-2147483648"},
       [](Options& o) {
         o.prefs = {{"A", 3},
                    {"B", std::string("x=y")},
                    {"A", -7},
                    {"C", std::string()},
                    {"Max", 2147483647},
                    {"Min", -2147483647 - 1}};
       }},
      // A later value of the same option replaces the earlier one.
      {{"--scene", "A", "--scene", "B"}, [](Options& o) { o.scene = "B"; }},
      {{"--frames", "3", "--scene", "Game", "--dump-prefs", "--screen", "800x1280"},
       [](Options& o) {
         o.frames = 3, o.scene = "Game", o.dumpPrefs = true, o.screenWidth = 800, o.screenHeight = 1280;
       }},
  };
  for (const GoodCase& c : cases) {
    std::string line;
    for (auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const app::ParsedOptions r = ParseOptions(c.args);
    EXPECT_EQ(r.error, "");
    Options expected;
    c.expect(expected);
    EXPECT_TRUE(r.options == expected);
  }
}

TEST(OptionsTest, DefaultsAreTenSecondsAtSixtyFramesOnA1280x800Screen) {
  const Options o = ParseOptions({}).options;
  // The parser leaves both limits unset and does not fill in ten seconds. The length of such a run
  // is settled when the frames are run.
  EXPECT_FALSE(o.seconds.has_value());
  EXPECT_FALSE(o.frames.has_value());
  EXPECT_DOUBLE_EQ(o.dt, 1.0 / 60.0);
  EXPECT_EQ(o.screenWidth, 1280);
  EXPECT_EQ(o.screenHeight, 800);
  EXPECT_EQ(o.scene, "");
}

struct BadCase {
  std::vector<std::string> args;
  // Matched as a substring, so a case can stop at "is not" and leave the rest of the wording free.
  std::string message;  // part of the error
};

TEST(OptionsTest, BadCommandLinesAreRefusedWithAMessage) {
  const std::vector<BadCase> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"Game"}, "unknown option 'Game'"},
      {{"--scene=Game"}, "unknown option '--scene=Game'"},
      {{"--window", "--headless"}, "--window and --headless can't be used together"},
      {{"--headless", "--window"}, "--window and --headless can't be used together"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--screenshot", ""}, "--screenshot: '' is not a file name for the picture"},
      {{"--ad-server", "ftp://x"}, "--ad-server: 'ftp://x' is not an http:// or https:// address"},
      {{"--ad-plan", ""}, "--ad-plan: '' is not an ad plan file"},
      {{"--now", "tomorrow"}, "--now: 'tomorrow' is not a time"},
      {{"--now", "2027-01-15 08:00"}, "--now: '2027-01-15 08:00' is not a time"},
      {{"--now"}, "--now needs a value"},
      {{"--from-notification", "x"}, "--from-notification: 'x' is not a notification id"},
      {{"--from-notification", "-1"}, "--from-notification: '-1' is not a notification id"},
      {{"--scene"}, "--scene needs a value"},
      {{"--frames", "3", "--set-pref"}, "--set-pref needs a value"},
      {{"--scene", ""}, "--scene: '' is not a scene name"},
      {{"--seconds", "abc"}, "--seconds: 'abc' is not"},
      {{"--seconds", "-1"}, "--seconds: '-1' is not"},
      {{"--seconds", "nan"}, "--seconds: 'nan' is not"},
      {{"--seconds", "inf"}, "--seconds: 'inf' is not"},
      {{"--seconds", "2s"}, "--seconds: '2s' is not"},
      {{"--seconds", " 2"}, "--seconds: ' 2' is not"},
      {{"--frames", "1.5"}, "--frames: '1.5' is not"},
      {{"--frames", "-3"}, "--frames: '-3' is not"},
      {{"--frames", ""}, "--frames: '' is not"},
      {{"--frames", "99999999999999999999"}, "--frames: '99999999999999999999' is not"},
      {{"--dt", "0"}, "--dt: '0' is not"},
      {{"--dt", "-0.1"}, "--dt: '-0.1' is not"},
      {{"--seed", "-1"}, "--seed: '-1' is not"},
      {{"--seed", "12ab"}, "--seed: '12ab' is not"},
      {{"--screen", "1280"}, "--screen: '1280' is not"},
      {{"--screen", "0x800"}, "--screen: '0x800' is not"},
      {{"--screen", "1280x"}, "--screen: '1280x' is not"},
      {{"--screen", "12x80x3"}, "--screen: '12x80x3' is not"},
      {{"--screen", "+5x5"}, "--screen: '+5x5' is not"},
      {{"--screen", "-5x5"}, "--screen: '-5x5' is not"},
      {{"--data-dir", ""}, "--data-dir: '' is not"},
      {{"--script", ""}, "--script: '' is not"},
      {{"--set-pref", "A"}, "--set-pref: 'A' is not KEY=INT"},
      {{"--set-pref", "=3"}, "--set-pref: '=3' is not KEY=INT"},
      {{"--set-pref", "A=x"}, "--set-pref: 'A=x' is not"},
      {{"--set-pref", "A="}, "--set-pref: 'A=' is not"},
      {{"--set-pref", "A=1.0"}, "--set-pref: 'A=1.0' is not"},
      {{"--set-pref", "A=2147483648"}, "--set-pref: 'A=2147483648' is not"},
      {{"--set-pref", "A=-2147483649"}, "--set-pref: 'A=-2147483649' is not"},
      {{"--set-pref-string", "noequals"}, "--set-pref-string: 'noequals' is not KEY=TEXT"},
      {{"--set-pref-string", "=v"}, "--set-pref-string: '=v' is not KEY=TEXT"},
      {{"--seconds", "1", "--frames", "2"}, "--seconds and --frames can't be used together"},
  };
  for (const BadCase& c : cases) {
    std::string line;
    for (auto& a : c.args) line += "[" + a + "] ";
    SCOPED_TRACE(line);
    const app::ParsedOptions r = ParseOptions(c.args);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(c.message), std::string::npos) << "error was: " << r.error;
  }
}

TEST(OptionsTest, HelpNamesEveryOption) {
  const std::string help = app::UsageText();
  for (const char* opt : {"--scene NAME",
                          "--seconds S",
                          "--frames N",
                          "--dt SECONDS",
                          "--seed N",
                          "--screen WxH",
                          "--data-dir DIR",
                          "--script FILE",
                          "--set-pref KEY=INT",
                          "--set-pref-string KEY=TEXT",
                          "--dump-prefs",
                          "--dump-scene",
                          "--window",
                          "--headless",
                          "--screenshot FILE",
                          "--offline",
                          "--ad-server URL",
                          "--ad-plan FILE",
                          "--now TIME",
                          "--from-notification ID",
                          "--dump-notifications",
                          "--help"})
    EXPECT_NE(help.find(opt), std::string::npos) << opt;
}

}  // namespace
