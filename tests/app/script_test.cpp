// Input scripts: reading every event form, refusing bad lines, and feeding
// events to the engine at the frame their time names.
#include <algorithm>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "TempDir.h"
#include "app/HeadlessRun.h"
#include "app/Script.h"
#include "engine/adnet/AdNetworks.h"
#include "engine/core/Engine.h"
#include "engine/platform/WebViewPlugin.h"
#include "engine/media/MoviePlayer.h"
#include "engine/net/FakeHttpService.h"

namespace {

using app::ParseScript;
using app::ScriptEvent;
using T = eng::InputEvent::Type;

// One event as text, so that a table can say what each line must become.
std::string Show(const ScriptEvent& e) {
  std::ostringstream s;
  s << "@" << e.at << " line " << e.line << ": ";
  if (e.kind == ScriptEvent::Kind::Quit) return s.str() + "quit";
  if (e.kind == ScriptEvent::Kind::Tap) return s.str() + "tap " + e.element;
  if (e.kind == ScriptEvent::Kind::Swipe) {
    s << "swipe " << e.drag.x << "," << e.drag.y;
    return s.str();
  }
  if (e.kind == ScriptEvent::Kind::Network) return s.str() + (e.networkOn ? "network on" : "network off");
  if (e.kind == ScriptEvent::Kind::Ad) return s.str() + "ad " + e.element;
  if (e.kind == ScriptEvent::Kind::Back) return s.str() + "back";
  if (e.kind == ScriptEvent::Kind::Plugin) return s.str() + "plugin " + e.element + "(" + e.argument + ")";
  const eng::InputEvent& i = e.input;
  switch (i.type) {
    case T::TouchDown:
      s << "TouchDown f" << i.finger << " " << i.pos.x << "," << i.pos.y;
      break;
    case T::TouchMove:
      s << "TouchMove f" << i.finger << " " << i.pos.x << "," << i.pos.y;
      break;
    case T::TouchUp:
      s << "TouchUp f" << i.finger;
      break;
    case T::MouseDown:
      s << "MouseDown b" << i.finger << " " << i.pos.x << "," << i.pos.y;
      break;
    case T::MouseUp:
      s << "MouseUp b" << i.finger;
      break;
    case T::KeyDown:
      s << "KeyDown " << i.name;
      break;
    case T::KeyUp:
      s << "KeyUp " << i.name;
      break;
    case T::Axis:
      s << "Axis " << i.name << " " << i.value;
      break;
    case T::ButtonDown:
      s << "ButtonDown " << i.name;
      break;
    case T::ButtonUp:
      s << "ButtonUp " << i.name;
      break;
    case T::Tilt:
      s << "Tilt " << i.vec.x << "," << i.vec.y << "," << i.vec.z;
      break;
    default:
      s << "other";
      break;
  }
  return s.str();
}

TEST(ScriptParseTest, EveryEventForm) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"at 0 touch-down 640 400", "@0 line 1: TouchDown f0 640,400"},
      {"at 0.25 touch-move 10.5 -3", "@0.25 line 1: TouchMove f0 10.5,-3"},
      {"at 1 touch-up", "@1 line 1: TouchUp f0"},
      {"at 1.5 mouse-down 5 6", "@1.5 line 1: MouseDown b0 5,6"},
      {"at 2 mouse-up", "@2 line 1: MouseUp b0"},
      {"at 3 key-down Escape", "@3 line 1: KeyDown Escape"},
      {"at 3 key-up Escape", "@3 line 1: KeyUp Escape"},
      {"at 4 axis Horizontal -0.75", "@4 line 1: Axis Horizontal -0.75"},
      {"at 5 button-down Jump", "@5 line 1: ButtonDown Jump"},
      {"at 5 button-up Jump", "@5 line 1: ButtonUp Jump"},
      {"at 6 tilt 0.1 -0.2 -0.97", "@6 line 1: Tilt 0.1,-0.2,-0.97"},
      {"at 6 tilt -0.45", "@6 line 1: Tilt -0.45,0,-1"},
      {"at 6 swipe -120 8", "@6 line 1: swipe -120,8"},
      {"at 7 tap PlayButton", "@7 line 1: tap PlayButton"},
      {"at 8 quit", "@8 line 1: quit"},
      {"at 8 network off", "@8 line 1: network off"},
      {"at 8 network on", "@8 line 1: network on"},
      {"at 8 ad close", "@8 line 1: ad close"},
      {"at 8 ad skip", "@8 line 1: ad skip"},
      {"at 8 back", "@8 line 1: back"},
      {"at 8 plugin OpenLink com.kestrune.goatrun", "@8 line 1: plugin OpenLink(com.kestrune.goatrun)"},
      {"at 8 plugin unityhideWebView", "@8 line 1: plugin unityhideWebView()"},
      {"  at\t9   key-down   A  ", "@9 line 1: KeyDown A"},
      {"at 9 key-down A # hold it", "@9 line 1: KeyDown A"},
      {"at 9 key-down A\r", "@9 line 1: KeyDown A"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    const app::ParsedScript s = ParseScript(text);
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(Show(s.events[0]), expected);
  }
}

TEST(ScriptParseTest, CommentsBlankLinesAndEqualTimes) {
  const app::ParsedScript s = ParseScript(
      "# a demo\n"
      "\n"
      "   \t\n"
      "at 0.5 touch-down 1 2\n"
      "   # indented comment\n"
      "at 0.5 touch-up   # same time is fine\n"
      "at 1 quit\n");
  ASSERT_TRUE(s.ok()) << s.error;
  std::vector<std::string> shown;
  for (auto& e : s.events) shown.push_back(Show(e));
  EXPECT_EQ(shown, (std::vector<std::string>{"@0.5 line 4: TouchDown f0 1,2", "@0.5 line 6: TouchUp f0",
                                             "@1 line 7: quit"}));
  // A script without events is valid, not an error.
  EXPECT_TRUE(ParseScript("").ok());
  EXPECT_TRUE(ParseScript("# only a comment").events.empty());
}

TEST(ScriptParseTest, BadLinesNameTheLineAndTheProblem) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"at 1 jump", "line 1: unknown event 'jump'"},
      {"at 1 ad open", "line 1: 'ad' takes close or skip, got 'open'"},
      {"at 1 ad", "line 1: 'ad' takes 1 argument, got 0"},
      {"at 1 back now", "line 1: 'back' takes 0 arguments, got 1"},
      {"touch-down 1 2", "line 1: expected 'at SECONDS EVENT ...', got 'touch-down'"},
      {"at 1", "line 1: expected 'at SECONDS EVENT ...'"},
      {"at", "line 1: expected 'at SECONDS EVENT ...'"},
      {"at x quit", "line 1: 'x' is not a time in seconds"},
      {"at -1 quit", "line 1: '-1' is not a time in seconds"},
      {"at nan quit", "line 1: 'nan' is not a time in seconds"},
      {"at 1 touch-down 5", "line 1: 'touch-down' takes 2 arguments, got 1"},
      {"at 1 touch-down 5 6 7", "line 1: 'touch-down' takes 2 arguments, got 3"},
      {"at 1 touch-up 5", "line 1: 'touch-up' takes 0 arguments, got 1"},
      {"at 1 key-down", "line 1: 'key-down' takes 1 argument, got 0"},
      {"at 1 tap", "line 1: 'tap' takes 1 argument, got 0"},
      {"at 1 quit now", "line 1: 'quit' takes 0 arguments, got 1"},
      {"at 1 axis Horizontal fast", "line 1: 'fast' is not a number"},
      {"at 1 touch-move 1 y", "line 1: 'y' is not a number"},
      {"at 1 tilt 0 0", "line 1: 'tilt' takes 1 or 3 arguments, got 2"},
      {"at 1 tilt", "line 1: 'tilt' takes 1 or 3 arguments, got 0"},
      {"at 1 swipe 5", "line 1: 'swipe' takes 2 arguments, got 1"},
      {"at 1 tilt 0 0 zero", "line 1: 'zero' is not a number"},
      {"at 1 network", "line 1: 'network' takes 1 argument, got 0"},
      {"at 1 network down", "line 1: 'network' takes on or off, got 'down'"},
      {"at 1 network On", "line 1: 'network' takes on or off, got 'On'"},
      {"at 1 plugin", "line 1: 'plugin' takes 1 or 2 arguments, got 0"},
      {"at 1 plugin OpenLink a b", "line 1: 'plugin' takes 1 or 2 arguments, got 3"},
      {"# ok\n\nat 2 quit\nat 1 quit", "line 4: time 1 is earlier than the line before it"},
      {"at 1 quit\nat 0.999 quit", "line 2: time 0.999 is earlier"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    const app::ParsedScript s = ParseScript(text);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.error.find(message), std::string::npos) << "error was: " << s.error;
    EXPECT_TRUE(s.events.empty());
  }
}

TEST(ScriptParseTest, AMissingFileIsAnError) {
  testing_app::TempDir dir;
  EXPECT_EQ(app::LoadScript(dir / "none.script").error, "can't read the script file");
  // The unnamed stream is closed at the end of this statement, so the file is complete when
  // LoadScript reads it.
  std::ofstream(dir / "ok.script") << "at 0 quit\n";
  EXPECT_EQ(app::LoadScript(dir / "ok.script").events.size(), 1u);
}

TEST(ScriptParseTest, TheDemoScriptsAreValid) {
  int seen = 0;
  for (const auto& f : std::filesystem::directory_iterator(GOAT_SOURCE_DIR "/scripts/demo")) {
    if (f.path().extension() != ".script") continue;
    ++seen;
    const app::ParsedScript s = app::LoadScript(f.path().string());
    EXPECT_TRUE(s.ok()) << f.path() << ": " << s.error;
  }
  // Without this the test would pass on a folder that holds no scripts, since the loop would check
  // nothing.
  EXPECT_GT(seen, 0);
}

// ---- feeding: which frame sees an event ----

// Notes what the input layer reports in each frame's Update.
struct InputProbe : eng::Component {
  explicit InputProbe(std::vector<std::string>* seen) : seen(seen) {}
  std::vector<std::string>* seen;
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
    const eng::Input& in = input();
    const std::string f = std::to_string(time().frameCount()) + ": ";
    for (const eng::Touch& t : in.touches()) {
      const char* phase = t.phase == eng::TouchPhase::Began   ? "began"
                          : t.phase == eng::TouchPhase::Ended ? "ended"
                                                              : "";
      if (*phase) {
        std::ostringstream s;
        s << f << "touch " << phase << " " << t.position.x << "," << t.position.y;
        seen->push_back(s.str());
      }
    }
    if (in.GetKeyDown("A")) seen->push_back(f + "A down");
    if (in.GetKeyUp("A")) seen->push_back(f + "A up");
    if (in.GetRawButtonDown("Jump")) seen->push_back(f + "Jump down");
    if (in.GetRawAxis("Horizontal") != 0)
      seen->push_back(f + "axis " + std::to_string(in.GetRawAxis("Horizontal")));
    if (in.acceleration().x != 0) seen->push_back(f + "tilt");
    if (quitAt && time().frameCount() == quitAt) engine().RequestQuit();
    if (movieAt && time().frameCount() == movieAt) engine().SuspendFrames(2.0);
    if (splashAt && time().frameCount() == splashAt)
      eng::MoviePlayer::Of(engine()).PlayFullScreen("SplashVideo.mp4");
    deltas.push_back(time().deltaTime());
    realTimes.push_back(time().unscaledTime());
  }
  long quitAt = 0;
  long movieAt = 0;
  long splashAt = 0;
  std::vector<float> deltas;
  std::vector<double> realTimes;
};

class FeedTest : public ::testing::Test {
 protected:
  // Loading the scene runs the builder, which stores the probe for the tests to set up. The
  // default member initialisers have run before this body, so they don't reset the pointer to
  // null.
  FeedTest() {
    engine.scenes().Register("Probe", [this](eng::Engine& e) {
      probe = e.CreateObject("probe")->AddComponent<InputProbe>(&seen);
    });
    engine.LoadSceneNow("Probe");
  }
  // Runs `script` for at most `frames` frames of `dt`; returns the frames run.
  long Run(const std::string& script, long frames, double dt = 1.0 / 60.0) {
    // A script that fails to parse yields no events, so the expectation here tells a typing error
    // in a test from an event that was not delivered.
    app::ParsedScript s = ParseScript(script);
    EXPECT_TRUE(s.ok()) << s.error;
    app::ScriptFeeder feeder(std::move(s.events));
    app::Options o;
    o.frames = frames;
    o.dt = dt;
    return app::RunFrames(engine, o, &feeder);
  }
  eng::Engine engine;
  std::vector<std::string> seen;
  InputProbe* probe = nullptr;
};

TEST_F(FeedTest, AnEventReachesTheFirstFrameThatStartsAtOrAfterItsTime) {
  // Frame n starts at (n-1) * dt on the real clock.
  struct Case {
    double dt;
    std::string at;
    long frame;
  };
  const std::vector<Case> cases = {
      {1.0 / 60, "0", 1},      {1.0 / 60, "0.5", 31}, {1.0 / 60, "0.51", 32},  {1.0 / 64, "0.5", 33},
      {1.0 / 64, "0.501", 34}, {0.1, "0.3", 4},       {1.0 / 60, "0.0001", 2}, {1.0 / 60, "10", 601},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dt " + std::to_string(c.dt) + " at " + c.at);
    eng::Engine e;
    std::vector<std::string> got;
    e.scenes().Register("P", [&](eng::Engine& en) { en.CreateObject("p")->AddComponent<InputProbe>(&got); });
    e.LoadSceneNow("P");
    app::ScriptFeeder feeder(ParseScript("at " + c.at + " key-down A").events);
    app::Options o;
    o.frames = c.frame + 2;
    o.dt = c.dt;
    app::RunFrames(e, o, &feeder);
    EXPECT_EQ(got, std::vector<std::string>{std::to_string(c.frame) + ": A down"});
  }
}

TEST_F(FeedTest, EachEventKindReachesTheInput) {
  Run("at 0 touch-down 100 200\n"
      "at 0 touch-up\n"
      "at 0.05 key-down A\n"
      "at 0.1 key-up A\n"
      "at 0.1 button-down Jump\n"
      "at 0.1 axis Horizontal 0.5\n"
      "at 0.1 tilt 0.25 0 -1\n",
      8);
  EXPECT_EQ(seen, (std::vector<std::string>{"1: touch began 100,200",
                                            "2: touch ended 100,200",  // split over two frames
                                            "4: A down", "7: A up", "7: Jump down", "7: axis 0.500000",
                                            "7: tilt", "8: axis 0.500000", "8: tilt"}));
}

TEST_F(FeedTest, ASwipeGoesDownAtTheMiddleDragsInTheNextFrameAndLiftsInTheOneAfter) {
  engine.screen().width = 1280;
  engine.screen().height = 800;
  struct Drag : eng::Component {
    std::vector<std::string>* seen = nullptr;
    void Update() override {
      const eng::Input& in = input();
      const std::string f = std::to_string(time().frameCount()) + ": ";
      const glm::vec2 p = in.mousePosition();
      std::ostringstream s;
      s << f
        << (in.GetMouseButtonDown(0) ? "down "
            : in.GetMouseButtonUp(0) ? "up "
            : in.GetMouseButton(0)   ? "held "
                                     : "");
      if (in.GetMouseButtonDown(0) || in.GetMouseButton(0) || in.GetMouseButtonUp(0)) {
        s << p.x << "," << p.y;
        seen->push_back(s.str());
      }
    }
  };
  std::vector<std::string> got;
  engine.Find("probe")->AddComponent<Drag>()->seen = &got;
  Run("at 0.05 swipe -90 30\nat 0.1 key-down A\n", 10);
  EXPECT_EQ(got, (std::vector<std::string>{"4: down 640,400", "5: held 550,430", "6: up 550,430"}));
  // The event after the swipe is not held up by it.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "7: A down"), seen.end());
}

TEST_F(FeedTest, TapTouchesTheCentreOfTheNamedElementAsDrawnThen) {
  std::vector<std::string> asked;
  // Stands in for the screen: it records each question with the frame count at that moment, and
  // answers for PlayButton alone.
  engine.findScreenElement = [&](const std::string& name) -> std::optional<glm::vec2> {
    asked.push_back(name + "@" + std::to_string(engine.time().frameCount()));
    if (name != "PlayButton") return std::nullopt;
    // The element slides in: its centre depends on the frame it is asked in.
    return glm::vec2(100.0f + static_cast<float>(engine.time().frameCount()), 50.0f);
  };
  Run("at 0.05 tap PlayButton\nat 0.1 tap Missing\n", 9);
  // The tap is due with frame 4 but is looked up before that frame begins, while the count is
  // still 3. The centre is therefore 100 + 3 = 103. The touch begins there in frame 4 and ends at
  // the same point in frame 5, without a second lookup. The missing element is asked for once and
  // gives a log line and no touch.
  EXPECT_EQ(asked, (std::vector<std::string>{"PlayButton@3", "Missing@6"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"4: touch began 103,50", "5: touch ended 103,50"}));
  EXPECT_TRUE(engine.log().HasLine("script: no screen element 'Missing' to tap"));
}

TEST_F(FeedTest, TapWithoutAScreenServiceLogsAndGoesOn) {
  // findScreenElement is not set in this test. The tap then ends in the same log line as an
  // unknown name, and all five frames and the later key still happen.
  EXPECT_EQ(Run("at 0 tap PlayButton\nat 0.05 key-down A\n", 5), 5);
  EXPECT_TRUE(engine.log().HasLine("script: no screen element 'PlayButton' to tap"));
  EXPECT_EQ(seen, std::vector<std::string>{"4: A down"});
}

TEST_F(FeedTest, QuitEndsTheRunAfterTheFrameItIsDueBefore) {
  // The quit is due at the start of frame 31, which is the last to run. The key at 0.6 would have
  // reached frame 37.
  EXPECT_EQ(Run("at 0.5 quit\nat 0.6 key-down A\n", 100), 31);
  EXPECT_EQ(engine.time().frameCount(), 31);
  EXPECT_TRUE(seen.empty());
  // Input due with the quit still reaches that last frame.
  seen.clear();
  eng::Engine e;
  e.scenes().Register("P", [&](eng::Engine& en) { en.CreateObject("p")->AddComponent<InputProbe>(&seen); });
  e.LoadSceneNow("P");
  // The quit stands before the key in the script. Both are due at 0, so the feeder must go on
  // handing over due events after it has met a quit.
  app::ScriptFeeder feeder(ParseScript("at 0 quit\nat 0 key-down A").events);
  app::Options o;
  // The options set no length, so the result of 1 comes from the quit and not from a frame limit.
  EXPECT_EQ(app::RunFrames(e, o, &feeder), 1);
  EXPECT_EQ(seen, std::vector<std::string>{"1: A down"});
}

// `network on|off` sets the HTTP service's reachability override as its
// frame comes; with no service there is a log line and the run goes on.
TEST_F(FeedTest, NetworkOnAndOffOverrideReachabilityFromTheirFrame) {
  auto& http = engine.AddService<eng::FakeHttpService>();
  http.SetReachable(true);
  std::vector<std::string> reach;
  probe->onUpdate = [&] { reach.push_back(http.IsReachable() ? "on" : "off"); };
  Run("at 0.02 network off\nat 0.05 network on\n", 5);
  EXPECT_EQ(reach, (std::vector<std::string>{"on", "on", "off", "on", "on"}));
  EXPECT_EQ(http.reachableOverride(), std::optional<bool>(true));

  eng::Engine bare;
  app::ScriptFeeder feeder(ParseScript("at 0 network off").events);
  app::Options o;
  o.frames = 2;
  EXPECT_EQ(app::RunFrames(bare, o, &feeder), 2);
  EXPECT_TRUE(bare.log().HasLine("script: no network service for 'network'"));
}

// `back` presses and releases the device back key; `ad close` closes the
// full-screen ad that covers the game, and says so when there is none.
TEST_F(FeedTest, BackIsTheBackKeyAndAdCloseEndsTheCoveringAd) {
  std::vector<std::string> keys;
  probe->onUpdate = [&] {
    if (engine.input().GetKeyDown("Escape")) keys.push_back("down");
    if (engine.input().GetKeyUp("Escape")) keys.push_back("up");
  };
  Run("at 0.02 back\nat 0.04 ad close\n", 5);
  EXPECT_EQ(keys, (std::vector<std::string>{"down", "up"}));
  EXPECT_TRUE(engine.log().HasLine("script: no full-screen ad to close"));

  eng::AdNetworks& nets = eng::AdNetworks::Of(engine);
  auto ad = nets.NewAdMobInterstitial("unit");
  ad->LoadAd({});
  bool closed = false;
  ad->OnAdClosed = [&] { closed = true; };
  for (int i = 0; i < 40; ++i) engine.Step(1.0 / 60.0);
  ad->Show();
  ASSERT_NE(nets.showing(), nullptr);
  app::ScriptFeeder feeder(ParseScript("at 0 ad skip").events);
  feeder.FeedDue(engine.time().unscaledTime(), engine);
  EXPECT_EQ(nets.showing(), nullptr);
  EXPECT_TRUE(closed);
}

TEST_F(FeedTest, PluginDeliversTheCallbackByNameToTheReceiver) {
  std::vector<std::string> got;
  eng::WebViewPlugin::Of(engine).SetReceiver(
      eng::WebViewPlugin::kReceiverObject, [&](const std::string& m, const std::string& a) {
        got.push_back(std::to_string(engine.time().frameCount()) + ": " + m + "(" + a + ")");
      });
  Run("at 0 plugin OpenLink com.x\nat 0.05 plugin BackPressedAction\n", 6);
  EXPECT_EQ(got, (std::vector<std::string>{"0: OpenLink(com.x)", "3: BackPressedAction()"}));
}

TEST_F(FeedTest, TheGameAskingToQuitEndsTheRunAfterThatFrame) {
  // The request is made during the Update of frame 3. That frame is finished and counted, and no
  // other follows.
  probe->quitAt = 3;
  EXPECT_EQ(Run("", 100), 3);
}

// ---- run length ----

TEST(RunLengthTest, FramesOrSecondsOnTheRealClock) {
  struct Case {
    std::optional<double> seconds;
    std::optional<long> frames;
    double dt;
    long expected;
  };
  // A frame runs if its start lies before the limit. For 0.5 s at 1/60 the last start is 29/60, so
  // 30 frames run; a limit of 0.01 s is shorter than one frame but still lets the first one start,
  // and 0 lets none.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, 1.0 / 60, 600},  // the default: 10 seconds
      {1.0, std::nullopt, 1.0 / 64, 64},
      {0.5, std::nullopt, 1.0 / 60, 30},
      {0.01, std::nullopt, 1.0 / 60, 1},
      {0.0, std::nullopt, 1.0 / 60, 0},
      {std::nullopt, 7, 1.0 / 60, 7},
      {std::nullopt, 0, 1.0 / 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    eng::Engine e;
    e.scenes().Register("S", [](eng::Engine&) {});
    e.LoadSceneNow("S");
    app::Options o;
    o.seconds = c.seconds;
    o.frames = c.frames;
    o.dt = c.dt;
    // Null for the feeder means a run without a script.
    EXPECT_EQ(app::RunFrames(e, o, nullptr), c.expected);
    EXPECT_EQ(e.time().frameCount(), c.expected);
  }
}

TEST_F(FeedTest, AFullScreenMovieHoldsTheClockThenTheNextFrameGetsTheCappedDelta) {
  // The movie is requested in the Update of frame 2, so frame 3 is the first to come after it.
  probe->movieAt = 2;
  app::Options o;
  o.seconds = 3.0;
  const long frames = app::RunFrames(engine, o, nullptr);
  // The whole suspension has been used up by the end of the run.
  EXPECT_EQ(engine.suspendedFor(), 0.0);
  ASSERT_GE(probe->deltas.size(), 3u);
  // Index 1 is frame 2, which asked for the movie: its delta was already set and stays normal.
  EXPECT_FLOAT_EQ(probe->deltas[1], 1.0f / 60);
  EXPECT_FLOAT_EQ(probe->deltas[2], eng::Time::kMaxDelta);  // the frame after the movie
  EXPECT_NEAR(probe->realTimes[2], 3.0 / 60 + 2.0, 1e-9);   // the movie took two seconds of real time
  // Frame 3 ends at 3/60 + 2 = 2.05 s of real time. The remaining 0.95 s hold 57 frames of 1/60 s,
  // so 60 frames run instead of the 180 that three seconds would give without a movie.
  EXPECT_EQ(frames, 3 + 57);                                // and they count towards --seconds
}

}  // namespace

namespace {

// The headless run with the real splash clip: the real clock moves on by the
// length its container gives, and no frame runs meanwhile.
TEST_F(FeedTest, TheSplashClipHoldsTheHeadlessRunForItsLength) {
  probe->splashAt = 1;
  app::Options o;
  o.frames = 3;
  EXPECT_EQ(app::RunFrames(engine, o, nullptr), 3);
  const double length = eng::MoviePlayer::Of(engine).length();
  EXPECT_NEAR(length, 3.0, 0.05);
  ASSERT_EQ(probe->realTimes.size(), 3u);
  EXPECT_NEAR(probe->realTimes[1], 2.0 / 60 + length, 1e-9);
  EXPECT_FLOAT_EQ(probe->deltas[1], eng::Time::kMaxDelta);
  EXPECT_FALSE(eng::MoviePlayer::Of(engine).playing());
}

}  // namespace
