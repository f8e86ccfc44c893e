// The executable given a bad command line or a bad script: every option with
// a missing, empty, negative, huge or malformed value, unknown options and
// unknown script events. Each exits with 2 and one line on standard error,
// prints nothing on standard output and writes nothing to the data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Shell.h"
#include "TempDir.h"

namespace {

struct BadLine {
  std::vector<std::string> args;  // after the common "--headless --data-dir DIR"
  std::string expect;             // a piece of the one error line
};

using testing_app::Quote;
using testing_app::ReadFile;

const std::string kHuge = "99999999999999999999999";

const BadLine kOptionRows[] = {
    // Each option with a value: missing (last on the line), empty, negative, huge, malformed.
    {{"--scene"}, "--scene needs a value"},
    {{"--scene", ""}, "--scene: '' is not a scene name"},
    {{"--scene", "-1"}, "unknown scene '-1'"},
    // Control characters in a value are written out: the message stays one line.
    {{"--scene", "Village_Theme\n"}, "unknown scene 'Village_Theme\\n' (scenes: StartScene"},
    {{"--seconds", "1\n2"}, "--seconds: '1\\n2' is not"},
    {{"--nope\tx\x01"}, "unknown option '--nope\\tx\\x01'"},
    {{"--seconds"}, "--seconds needs a value"},
    {{"--seconds", ""}, "--seconds: '' is not"},
    {{"--seconds", "-1"}, "--seconds: '-1' is not"},
    {{"--seconds", "1e400"}, "--seconds: '1e400' is not"},
    {{"--seconds", "nan"}, "--seconds: 'nan' is not"},
    {{"--seconds", "2s"}, "--seconds: '2s' is not"},
    {{"--frames"}, "--frames needs a value"},
    {{"--frames", ""}, "--frames: '' is not"},
    {{"--frames", "-5"}, "--frames: '-5' is not"},
    {{"--frames", kHuge}, "--frames: '" + kHuge + "' is not"},
    {{"--frames", "1.5"}, "--frames: '1.5' is not"},
    {{"--frames", " 3"}, "--frames: ' 3' is not"},
    {{"--dt"}, "--dt needs a value"},
    {{"--dt", ""}, "--dt: '' is not"},
    {{"--dt", "0"}, "--dt: '0' is not"},
    {{"--dt", "-0.01"}, "--dt: '-0.01' is not"},
    {{"--dt", "1e999"}, "--dt: '1e999' is not"},
    {{"--dt", "1/60"}, "--dt: '1/60' is not"},
    {{"--seed"}, "--seed needs a value"},
    {{"--seed", ""}, "--seed: '' is not"},
    {{"--seed", "-1"}, "--seed: '-1' is not"},
    {{"--seed", kHuge}, "--seed: '" + kHuge + "' is not"},
    {{"--seed", "0x10"}, "--seed: '0x10' is not"},
    {{"--screen"}, "--screen needs a value"},
    {{"--screen", ""}, "--screen: '' is not"},
    {{"--screen", "-1280x800"}, "--screen: '-1280x800' is not"},
    {{"--screen", "1280x0"}, "--screen: '1280x0' is not"},
    {{"--screen", "16385x800"}, "--screen: '16385x800' is not"},
    {{"--screen", "1280*800"}, "--screen: '1280*800' is not"},
    {{"--screen", "1280x"}, "--screen: '1280x' is not"},
    {{"--data-dir"}, "--data-dir needs a value"},
    {{"--data-dir", ""}, "--data-dir: '' is not a folder"},
    {{"--script"}, "--script needs a value"},
    {{"--script", ""}, "--script: '' is not a script file"},
    {{"--script", "-1"}, "script -1: can't read the script file"},
    {{"--script", "/nonexistent/x.script"}, "can't read the script file"},
    {{"--set-pref"}, "--set-pref needs a value"},
    {{"--set-pref", ""}, "--set-pref: '' is not KEY=INT"},
    {{"--set-pref", "=5"}, "--set-pref: '=5' is not KEY=INT"},
    {{"--set-pref", "A"}, "--set-pref: 'A' is not KEY=INT"},
    {{"--set-pref", "A="}, "--set-pref: 'A=' is not KEY=INT"},
    {{"--set-pref", "A=-2147483649"}, "is not KEY=INT with a 32-bit whole number"},
    {{"--set-pref", "A=2147483648"}, "is not KEY=INT with a 32-bit whole number"},
    {{"--set-pref", "A=" + kHuge}, "is not KEY=INT"},
    {{"--set-pref", "A=1.5"}, "--set-pref: 'A=1.5' is not KEY=INT"},
    {{"--set-pref-string"}, "--set-pref-string needs a value"},
    {{"--set-pref-string", ""}, "--set-pref-string: '' is not KEY=TEXT"},
    {{"--set-pref-string", "=x"}, "--set-pref-string: '=x' is not KEY=TEXT"},
    {{"--set-pref-string", "Ax"}, "--set-pref-string: 'Ax' is not KEY=TEXT"},
    {{"--screenshot"}, "--screenshot needs a value"},
    {{"--screenshot", ""}, "--screenshot: '' is not a file name"},
    {{"--ad-server"}, "--ad-server needs a value"},
    {{"--ad-server", ""}, "--ad-server: '' is not an http:// or https:// address"},
    {{"--ad-server", "-1"}, "--ad-server: '-1' is not an http:// or https:// address"},
    {{"--ad-server", "file:///etc"}, "--ad-server: 'file:///etc' is not an http"},
    {{"--ad-server", "http://"}, "--ad-server: 'http://' is not an http"},
    {{"--ad-server", "https:///x"}, "--ad-server: 'https:///x' is not an http"},
    {{"--ad-server", "http://a b"}, "--ad-server: 'http://a b' is not an http"},
    {{"--ad-server", "http://x\r\nHost: y"}, "--ad-server: 'http://x\\x0d\\nHost: y' is not an http"},
    {{"--ad-plan"}, "--ad-plan needs a value"},
    {{"--ad-plan", ""}, "--ad-plan: '' is not an ad plan file"},
    {{"--ad-plan", "-1"}, "ad plan -1: can't read -1"},
    {{"--ad-plan", "/"}, "ad plan /: can't read /"},
    {{"--script", "/"}, "script /: can't read the script file"},
    // Unknown options, and ones that can't go together.
    {{"--nope"}, "unknown option '--nope'"},
    {{"-h"}, "unknown option '-h'"},
    {{"--frames=5"}, "unknown option '--frames=5'"},
    {{"--"}, "unknown option '--'"},
    {{"frames"}, "unknown option 'frames'"},
    {{""}, "unknown option ''"},
    {{"--HELP"}, "unknown option '--HELP'"},
    {{"--dump-scene=yes"}, "unknown option '--dump-scene=yes'"},
    {{"--summary", "1"}, "unknown option '1'"},
    {{"--window", "--headless"}, "--window and --headless can't be used together"},
    {{"--seconds", "1", "--frames", "1"}, "--seconds and --frames can't be used together"},
    // A bad value after good ones is still caught before anything runs.
    {{"--frames", "3", "--set-pref", "A=1", "--seed", "x"}, "--seed: 'x' is not"},
};

// Script texts: unknown events, missing or extra arguments, bad numbers and times.
const BadLine kScriptRows[] = {
    {{"at 1 jump\n"}, "line 1: unknown event 'jump'"},
    {{"at 1 quit\nat 2 TAP x\n"}, "line 2: unknown event 'TAP'"},
    {{"at 1 qu\x01it\n"}, "line 1: unknown event 'qu\\x01it'"},
    {{"at 1 tap\n"}, "line 1: 'tap' takes 1 argument, got 0"},
    {{"at 1 touch-down 5\n"}, "line 1: 'touch-down' takes 2 arguments"},
    {{"at 1 quit now\n"}, "line 1: 'quit' takes 0 arguments"},
    {{"at 1 axis Horizontal abc\n"}, "line 1: 'abc' is not a number"},
    {{"at 1 tilt 0 0 1e400\n"}, "line 1: '1e400' is not a number"},
    {{"at 1 network maybe\n"}, "line 1: 'network' takes on or off, got 'maybe'"},
    {{"at -1 quit\n"}, "line 1: '-1' is not a time in seconds"},
    {{"at 1e400 quit\n"}, "line 1: '1e400' is not a time in seconds"},
    {{"at x quit\n"}, "line 1: 'x' is not a time in seconds"},
    {{"at 2 quit\nat 1 quit\n"}, "line 2: time 1 is earlier than the line before it"},
    {{"after 1 quit\n"}, "line 1: expected 'at SECONDS EVENT ...', got 'after'"},
    {{"at 1\n"}, "line 1: expected 'at SECONDS EVENT ...'"},
    {{"at 1 ad open\n"}, "line 1: 'ad' takes close or skip, got 'open'"},
    {{"at 1 ad close\x7f\n"}, "line 1: 'ad' takes close or skip, got 'close\\x7f'"},
    {{"at 1 back now\n"}, "line 1: 'back' takes 0 arguments, got 1"},
    {{"at 1 swipe 5\n"}, "line 1: 'swipe' takes 2 arguments, got 1"},
    {{"at 1 tilt 0 0\n"}, "line 1: 'tilt' takes 1 or 3 arguments, got 2"},
    {{"at 1 tap-object\n"}, "line 1: 'tap-object' takes 1 argument, got 0"},
};

// Ad plans (--ad-plan FILE): an unknown network or kind, a bad key or value.
const BadLine kAdPlanRows[] = {
    {{"banana banner fill=no\n"}, "line 1: unknown network 'banana'"},
    {{"admob popup fill=no\n"}, "line 1: unknown ad kind 'popup'"},
    {{"admob banner\n"}, "line 1: expected NETWORK KIND key=value"},
    {{"# fine\nadmob banner colour=red\n"}, "line 2: unknown key 'colour'"},
    {{"admob banner latency=-1\n"}, "line 1: latency takes seconds from 0 to 3600"},
    {{"admob banner latency=1e999\n"}, "line 1: latency takes seconds from 0 to 3600"},
    {{"admob banner fill=\n"}, "line 1: fill takes yes or no"},
    {{"admob banner error=\"No fill\n"}, "line 1: a quote is not closed"},
    {{"admob\x01 banner fill=no\n"}, "line 1: unknown network 'admob\\x01'"},
};

class BadCommandLineTest : public ::testing::Test {
 protected:
  // Runs goat headless with the data folder DIR/data (not made beforehand)
  // and `args`; checks the run refused it as a bad command line.
  void ExpectRefused(const std::vector<std::string>& args, const std::string& expect) {
    const std::string data = tmp / "data";
    std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY " + Quote(GOAT_BINARY) + " --headless --data-dir " + Quote(data);
    std::string shown;
    for (const auto& a : args) {
      cmd += " " + Quote(a);
      shown += " " + Quote(a);
    }
    cmd += " >" + Quote(tmp / "out.txt") + " 2>" + Quote(tmp / "err.txt") + " </dev/null";
    const int status = std::system(cmd.c_str());
    const std::string out = ReadFile(tmp / "out.txt"), err = ReadFile(tmp / "err.txt");
    SCOPED_TRACE("goat" + shown);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << err;
    EXPECT_EQ(out, "");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("goat: ", 0), 0u) << err;
    EXPECT_NE(err.find(expect), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(data)) << "the data folder was made";
  }
  testing_app::TempDir tmp;
};

TEST_F(BadCommandLineTest, EveryBadOptionExitsTwoWithOneLineAndWritesNothing) {
  for (const BadLine& row : kOptionRows) ExpectRefused(row.args, row.expect);
}

TEST_F(BadCommandLineTest, EveryBadScriptExitsTwoWithOneLineAndWritesNothing) {
  const std::string script = tmp / "bad.script";
  for (const BadLine& row : kScriptRows) {
    std::ofstream(script) << row.args[0];
    ExpectRefused({"--frames", "5", "--script", script}, row.expect);
  }
}

TEST_F(BadCommandLineTest, EveryBadAdPlanExitsTwoWithOneLineAndWritesNothing) {
  const std::string plan = tmp / "bad.plan";
  for (const BadLine& row : kAdPlanRows) {
    std::ofstream(plan) << row.args[0];
    ExpectRefused({"--frames", "5", "--ad-plan", plan}, row.expect);
  }
}

}  // namespace
