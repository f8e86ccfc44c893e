// What the ad manager costs: a menu frame with the start scene's services and
// three downloads in flight (against the fixture server, which holds them)
// next to the same menu frame without the services; and the launch to the
// first menu frame, headless at 60 frames a second of the real clock, with
// the fixture server's configuration (the menu ad off: the menu opens when the
// configuration has been read) and offline (the launch's 4-s wait).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/adnet/AdNetworks.h"
#include "engine/core/Engine.h"
#include "engine/net/CurlHttpService.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdSettings.h"
#include "game/core/World.h"
#include "scenes/Scenes.h"
#include "tools/ad-server/AdServer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

const char* kCommon = R"(<GameData>
<PopUpLvls RateInLvls="3" ShareInLvls="4" Unlockupgradevideo="2"/>
<Coins RateCoins="100" ShareCoins="100"/>
<AdType RotationType="2_3" RotationRewardType="2_3"/>
<Desc RateDesc="Rate" ShareDesc="Share"/>
<Addelay lcaddelay="0" lfaddelay="0" prelfdelay="0" upldelay="0" Addelay="90" AdStartdelay="60"/>
<shareLink urlFB="https://www.kestrune.com/goat"/>
<AdIn pages="1_0_0_4_0_6" MenuAdInPages="0_0_0_0_0" startFrom="0"/>
</GameData>
)";

// A folder for the fixture server, removed at the end.
struct Folder {
  std::filesystem::path path;
  Folder() {
    path = std::filesystem::temp_directory_path() / ("goat-bench-ads-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path / "apps");
    std::ofstream(path / "allcomman.xml") << kCommon;
    std::ofstream(path / "apps/com.kestrune.goatsimulator.xml")
        << R"(<GameData><AdType RotationType="2" RotationRewardType="2"/><UnityAds ID="b"/></GameData>)";
    std::ofstream(path / "geoip.json") << "{}";
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

struct World {
  explicit World(eng::Engine& e) { game::SetWorld(&e); }
  ~World() { game::SetWorld(nullptr); }
};

// The menu scene after its entry, with or without the start scene's services
// (and with or without the three downloads).
void MenuFrame(benchmark::State& state, bool withAds, bool downloads = true) {
  Folder folder;
  tools::AdServer server(folder.path.string());
  server.AddFault("*", {tools::Fault::Kind::Delay, 600'000, ""});  // every request stays in flight
  const int port = server.Start(0);
  if (port <= 0) {
    state.SkipWithError("the fixture server could not start");
    return;
  }
  eng::Engine e;
  World world(e);
  scenes::RegisterAll(e);
  e.prefs().SetString("IsGotWelcomeGift", "true");
  eng::CurlHttpService* http = nullptr;
  if (withAds) {
    game::AdSettings& s = game::AdSettings::Of(e);
    s.SetServerBase("http://127.0.0.1:" + std::to_string(port));
    s.directScene = "GoatSelectionScene";
    if (downloads) http = &e.AddService<eng::CurlHttpService>();
    e.LoadSceneNow("StartScene");
  }
  e.LoadSceneNow("GoatSelectionScene");
  for (int i = 0; i < 300; ++i) e.Step(kFrame);  // the menu's entry; the configuration road asks
  if (http) {
    // Beside the road's request, two more: as the menu-ad file and a video would be.
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    http->Get(base + "/Simulation.xml", eng::HttpService::kXmlCap, [](const eng::HttpReply&) {});
    http->Get(base + "/promo.MP4", eng::HttpService::kVideoCap, [](const eng::HttpReply&) {});
    for (int i = 0; i < 10; ++i) e.Step(kFrame);
    if (http->InFlight() != 3) {
      state.SkipWithError(
          ("expected three downloads in flight, got " + std::to_string(http->InFlight())).c_str());
      return;
    }
  }
  for (auto _ : state) e.Step(kFrame);
  state.SetLabel(!withAds    ? "menu frame, no ad manager"
                 : downloads ? "menu frame, ad manager + 3 downloads in flight"
                             : "menu frame, ad manager, no network service");
  server.Stop();
}

void BM_MenuFrameWithoutAds(benchmark::State& state) { MenuFrame(state, false); }
void BM_MenuFrameWithAdsAndThreeDownloads(benchmark::State& state) { MenuFrame(state, true); }
void BM_MenuFrameWithAdsNoNetwork(benchmark::State& state) { MenuFrame(state, true, false); }
BENCHMARK(BM_MenuFrameWithoutAds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFrameWithAdsAndThreeDownloads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFrameWithAdsNoNetwork)->Unit(benchmark::kMicrosecond);

// From the start scene to the first frame of the menu scene (terms accepted
// before); reports the game seconds and frames it took beside the wall time.
void Launch(benchmark::State& state, bool offline) {
  Folder folder;
  tools::AdServer server(folder.path.string());
  const int port = server.Start(0);
  double gameSeconds = 0, frames = 0;
  for (auto _ : state) {
    eng::Engine e;
    World world(e);
    scenes::RegisterAll(e);
    e.prefs().SetString("IsGotWelcomeGift", "true");
    game::AdSettings::Of(e).SetServerBase("http://127.0.0.1:" + std::to_string(port));
    auto& http = e.AddService<eng::CurlHttpService>();
    if (offline) http.SetReachableOverride(false);
    e.LoadSceneNow("StartScene");
    // Frames at the real clock's pace, as on a device: the replies arrive in
    // real time, so stepping flat out would always outrun them.
    long n = 0;
    auto next = std::chrono::steady_clock::now();
    while (e.activeSceneName() != "GoatSelectionScene" && n < 20000) {
      e.Step(kFrame);
      ++n;
      next += std::chrono::microseconds(16'667);
      std::this_thread::sleep_until(next);
    }
    gameSeconds = e.time().time();
    frames = static_cast<double>(n);
  }
  state.counters["game_s"] = gameSeconds;
  state.counters["frames"] = frames;
  state.SetLabel(offline ? "launch to menu, offline" : "launch to menu, fixture server (menu ad off)");
  server.Stop();
}

void BM_LaunchToMenuWithTheFixtureServer(benchmark::State& state) { Launch(state, false); }
void BM_LaunchToMenuOffline(benchmark::State& state) { Launch(state, true); }
BENCHMARK(BM_LaunchToMenuWithTheFixtureServer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LaunchToMenuOffline)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
