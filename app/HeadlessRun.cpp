#include "app/HeadlessRun.h"

#include <ostream>

#include "app/PrefsSetup.h"
#include "app/SceneDump.h"
#include "app/Summary.h"
#include <filesystem>

#include "engine/adnet/AdNetworks.h"
#include "engine/core/Engine.h"
#include "game/ads/AdSettings.h"
#include "engine/net/CurlHttpService.h"
#include "engine/platform/LocalNotifications.h"
#include "game/core/World.h"
#include "scenes/Scenes.h"

namespace app {

namespace {

constexpr double kDefaultSeconds = 10.0;
constexpr double kRunTimeSlack = 1e-6;  // frame start times are sums of dt

// Clears the game's world pointer when the run's engine is gone.
struct WorldScope {
  // The game reaches the engine through one global pointer, so the pointer's lifetime is tied to a
  // scope that covers every return path of RunGame.
  explicit WorldScope(eng::Engine& e) { game::SetWorld(&e); }
  ~WorldScope() { game::SetWorld(nullptr); }
  WorldScope(const WorldScope&) = delete;
};

std::string SceneList(const eng::SceneRegistry& scenes) {
  std::string list;
  for (int i = 0; i < scenes.count(); ++i) list += (i ? ", " : "") + *scenes.NameAt(i);
  return list;
}

}  // namespace

long RunFrames(eng::Engine& engine, const Options& options, ScriptFeeder* script) {
  const double seconds = options.seconds.value_or(kDefaultSeconds);
  // A frame limit takes precedence over a time limit. With 10 seconds at 1/60 the loop should stop
  // after 600 frames; if the summed clock then reads 9.9999999, the slack keeps a 601st frame from
  // running.
  auto more = [&](long frames) {
    if (options.frames) return frames < *options.frames;
    return engine.time().unscaledTime() < seconds - kRunTimeSlack;
  };
  long frames = 0;
  double movie = 0.0;  // a full-screen movie's length, added to the next frame
  while (more(frames)) {
    // A script quit ends the loop only after this step, so input fed together with the quit still
    // gets its frame.
    const bool quit = script && script->FeedDue(engine.time().unscaledTime(), engine);
    engine.Step(options.dt + movie);
    ++frames;
    // Headless time doesn't pass by itself, so a suspension is ended at once and its length is
    // added to the next step. A 3-second movie at 1/60 makes the next step about 3.017 seconds.
    movie = engine.suspendedFor();
    if (movie > 0) engine.EndSuspension();
    if (quit || engine.quitRequested()) break;
  }
  return frames;
}

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
  return RunGame(options, FrameHost{{}, &RunFrames}, out, err);
}

int RunGame(const Options& options, const FrameHost& host, std::ostream& out, std::ostream& err) {
  std::optional<ScriptFeeder> script;
  if (!options.scriptPath.empty()) {
    ParsedScript parsed = LoadScript(options.scriptPath);
    if (!parsed.ok()) {
      err << "goat: script " << Printable(options.scriptPath) << ": " << parsed.error << '\n';
      return kExitUsage;
    }
    script.emplace(std::move(parsed.events));
  }

  std::optional<eng::AdPlan> adPlan;
  if (!options.adPlanPath.empty()) {
    eng::AdPlan::Parsed parsed = eng::AdPlan::Load(options.adPlanPath);
    if (!parsed.ok()) {
      err << "goat: ad plan " << Printable(options.adPlanPath) << ": " << Printable(parsed.error) << '\n';
      return kExitUsage;
    }
    adPlan = parsed.plan;
  }

  eng::Engine engine(options.seed);
  WorldScope world(engine);
  engine.log().EchoTo(&err, [&engine] { return engine.time().time(); });
  engine.screen().width = options.screenWidth;
  engine.screen().height = options.screenHeight;
  // Downloads (the ad configuration): the game finds it with HttpService::Of.
  auto& http = engine.AddService<eng::CurlHttpService>();
  if (options.offline) http.SetReachableOverride(false);
  scenes::RegisterAll(engine);

  // The start scene is checked before the store is touched, so that a
  // mistyped command line changes nothing on disk.
  const eng::SceneRegistry& scenes = engine.scenes();
  if (scenes.count() == 0) {
    err << "goat: no scenes are built in\n";
    return kExitFailure;
  }
  const std::string start = options.scene.empty() ? *scenes.NameAt(0) : options.scene;
  if (scenes.IndexOf(start) < 0) {
    err << "goat: unknown scene '" << Printable(start) << "' (scenes: " << SceneList(scenes) << ")\n";
    return kExitUsage;
  }

  OpenedStore opened = OpenPreferenceStore(options.dataDir, engine.log());
  if (!opened.store) {
    err << "goat: can't open the preference store " << opened.path << '\n';
    return kExitFailure;
  }
  engine.SetPrefs(std::move(opened.store));
  for (const PrefSetting& p : options.prefs) {
    if (const int* n = std::get_if<int>(&p.value))
      engine.prefs().SetInt(p.key, *n);
    else
      engine.prefs().SetString(p.key, std::get<std::string>(p.value));
  }
  engine.prefs().Commit();

  // The local notifications keep their table in the store's file.
  auto& notifications = engine.AddService<eng::LocalNotifications>(engine, opened.path);
  if (options.now) notifications.SetClockStart(*options.now);
  if (options.fromNotification) notifications.SetLaunchNotification(*options.fromNotification);
  if (options.dumpNotifications) {
    out << eng::DumpNotifications(notifications.All());
    out.flush();
    return kExitOk;
  }

  // The ad manager's settings and networks, before the start scene wakes.
  game::AdSettings& adSettings = game::AdSettings::Of(engine);
  if (!options.adServer.empty()) adSettings.SetServerBase(options.adServer);
  adSettings.dataFolder = std::filesystem::path(opened.path).parent_path().string();
  if (adPlan) eng::AdNetworks::Of(engine).SetPlan(*adPlan);

  if (host.beforeLoad) host.beforeLoad(engine);
  SceneTrail* trail = options.summary ? &engine.AddService<SceneTrail>() : nullptr;
  const Progress before = Progress::Read(engine.prefs());
  // Another scene than the first: the start scene's services are built
  // first (no movie, no terms page), then that scene takes its place.
  const std::string& first = *scenes.NameAt(0);
  if (start != first) {
    adSettings.directScene = start;
    if (!engine.LoadSceneNow(first)) {
      err << "goat: scene '" << first << "' couldn't be loaded\n";
      return kExitFailure;
    }
  }
  if (!engine.LoadSceneNow(start)) {
    err << "goat: scene '" << start << "' couldn't be loaded\n";
    return kExitFailure;
  }
  if (trail) trail->Note(engine.activeSceneName());
  const long frames = host.run(engine, options, script ? &*script : nullptr);
  const std::string sceneDump = options.dumpScene ? DumpScene(engine) : std::string();
  engine.Quit();
  err << "goat: ran " << frames << " frames; final scene '" << engine.activeSceneName() << "'\n";
  if (trail) out << FormatSummary(Summarise(*trail, engine.prefs(), before)) << AdsSummaryLine(engine);
  if (options.dumpPrefs)
    for (const auto& [key, value] : engine.prefs().Dump()) out << key << '=' << value << '\n';
  out << sceneDump;
  out.flush();
  return kExitOk;
}

}  // namespace app
