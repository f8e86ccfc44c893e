// The remote configuration: what a table of server folders leaves in the ad
// manager, on the scripted HTTP service; then the transport's faults on the
// fixture server.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "AdsFixture.h"
#include "app/TempDir.h"
#include "engine/net/CurlHttpService.h"
#include "game/ads/config/SafeFiles.h"
#include "tools/ad-server/AdServer.h"

namespace ads_test {
namespace {

struct Folder {
  const char* name;
  std::string common;  // "" : the common file fails
  std::string app;     // "" : no per-application file (404)
  std::string geo = "{}";
  std::function<void(game::AdManager&, game::AllAdsHandler&, game::XMLLoadHandler&)> check;
  std::size_t requests = 3;  // a malformed per-application file ends the road before the common one
};

using V = std::vector<int>;
using A6 = std::array<int, 6>;

const char* kApp23 =
    R"(<GameData><AdType RotationType="3_2" RotationRewardType="3"/><UnityAds ID="app-unity"/></GameData>)";

std::vector<Folder> Folders() {
  return {
      {"the common file alone", CommonXml(), "", "{}",
       [](game::AdManager& a, game::AllAdsHandler& all, game::XMLLoadHandler& x) {
         EXPECT_TRUE(x.IsXmlDataLoaded);
         EXPECT_EQ(a.RotationAdsList, (V{2, 3}));
         EXPECT_EQ(a.RatingPopInLevels, (V{2, 5}));
         EXPECT_EQ(a.SharingPopInLevels, (V{3}));
         EXPECT_EQ(a.RateCoins, 40);
         EXPECT_EQ(a.AdDelay, 45);
         EXPECT_EQ(a.AdStartdelay, 20);
         EXPECT_FLOAT_EQ(a.LcAdDelay, 0.5f);
         EXPECT_FLOAT_EQ(a.LsAdDelay, 2.0f);
         EXPECT_FLOAT_EQ(a.AdCallDelay, 0.5f);  // optional and absent: unchanged
         EXPECT_FLOAT_EQ(a.LastAdShownTime, -45.0f);
         EXPECT_EQ(a.ShareUrl, "https://share.test/goat");
         EXPECT_EQ(a.RateDesc, "Rate us");
         EXPECT_EQ(all.IsFBAdsOn, 0);
         EXPECT_TRUE(all.IsThirdNetworkInterstitialOn);
       }},
      {"the per-application rotations override", CommonXml(), kApp23, "{\"country\":\"Germany\"}",
       [](game::AdManager& a, game::AllAdsHandler& all, game::XMLLoadHandler&) {
         EXPECT_EQ(a.RotationAdsList, (V{3, 2}));
         EXPECT_EQ(a.RotationVideoAdsList, (V{3}));
         EXPECT_EQ(all.ThirdNetworkGameID, "app-unity");  // the common file has no UnityAds
       }},
      {"exempt by country: IP on and the lookup names India", CommonXml(),
       R"(<GameData><IP On="1"/><AdType RotationType="3" RotationRewardType="3"/><UnityAds ID="x"/></GameData>)",
       R"({"ip":"1.2.3.4","note":"not India but says India"})",
       [](game::AdManager& a, game::AllAdsHandler&, game::XMLLoadHandler&) {
         EXPECT_EQ(a.RotationAdsList, (V{2, 3}));
       }},
      {"IP on but another country: the override applies", CommonXml(),
       R"(<GameData><IP On="1"/><AdType RotationType="3" RotationRewardType="3"/><UnityAds ID="x"/></GameData>)",
       R"({"country":"india"})",  // the match is case-sensitive
       [](game::AdManager& a, game::AllAdsHandler&, game::XMLLoadHandler&) {
         EXPECT_EQ(a.RotationAdsList, (V{3}));
       }},
      {"code 4 dropped while Audience Network is off", CommonXml(),
       R"(<GameData><AdType RotationType="2_4" RotationRewardType="4_2_4"/><UnityAds ID="x"/></GameData>)",
       "{}",
       [](game::AdManager& a, game::AllAdsHandler&, game::XMLLoadHandler&) {
         EXPECT_EQ(a.RotationAdsList, (V{2}));
         EXPECT_EQ(a.RotationVideoAdsList, (V{2}));
       }},
      {"code 4 kept with Audience Network on",
       CommonXml(R"(<FBAds On="1" Normal="fb-normal" Rewarded="fb-rewarded"/>)",
                 R"(RotationType="4_2" RotationRewardType="4")"),
       "", "{}",
       [](game::AdManager& a, game::AllAdsHandler& all, game::XMLLoadHandler&) {
         EXPECT_EQ(a.RotationAdsList, (V{4, 2}));
         EXPECT_EQ(all.IsFBAdsOn, 1);
         EXPECT_EQ(all.FBInterstitialID, "fb-normal");
         EXPECT_EQ(all.FBRewardedID, "fb-rewarded");
       }},
      {"a four-item pages list",
       CommonXml("", R"(RotationType="2" RotationRewardType="2")", R"(pages="7_2_3_5" startFrom="3")"), "",
       "{}",
       [](game::AdManager& a, game::AllAdsHandler&, game::XMLLoadHandler&) {
         EXPECT_EQ(a.AdInPages, (A6{7, 2, 3, 5, 0, 6}));
         EXPECT_EQ(a.AdsStartFromSession, 3);
       }},
      {"two UnityAds: the first counts", CommonXml(R"(<UnityAds ID="first"/><UnityAds ID="second"/>)"),
       kApp23, "{}",
       [](game::AdManager&, game::AllAdsHandler& all, game::XMLLoadHandler&) {
         EXPECT_EQ(all.ThirdNetworkGameID, "first");
       }},
      {"malformed common XML: nothing applied", "<GameData><PopUpLvls RateInLvls=\"2\"", "", "{}",
       [](game::AdManager& a, game::AllAdsHandler&, game::XMLLoadHandler& x) {
         EXPECT_FALSE(x.IsXmlDataLoaded);
         EXPECT_EQ(a.RotationAdsList, (V{1, 2, 3}));
         EXPECT_EQ(a.AdDelay, 90);
       }},
      {"malformed per-application XML ends the road", CommonXml(), "<GameData><AdType", "{}",
       [](game::AdManager& a, game::AllAdsHandler&, game::XMLLoadHandler& x) {
         EXPECT_FALSE(x.IsXmlDataLoaded);
         EXPECT_EQ(a.RotationAdsList, (V{1, 2, 3}));
         EXPECT_EQ(a.RateCoins, 0);
       },
       2},
      {"a per-application file without UnityAds ends the road", CommonXml(),
       R"(<GameData><AdType RotationType="3" RotationRewardType="3"/></GameData>)", "{}",
       [](game::AdManager& a, game::AllAdsHandler&, game::XMLLoadHandler& x) {
         EXPECT_FALSE(x.IsXmlDataLoaded);
         EXPECT_EQ(a.RateCoins, 0);
       }},
      {"a missing attribute mid-file: what came before stays",
       [] {
         std::string xml = CommonXml();
         xml.replace(xml.find(R"( ShareDesc="Share us")"), 21, "");
         return xml;
       }(),
       "", "{}",
       [](game::AdManager& a, game::AllAdsHandler&, game::XMLLoadHandler& x) {
         EXPECT_FALSE(x.IsXmlDataLoaded);
         EXPECT_EQ(a.RateCoins, 40);
         EXPECT_EQ(a.RotationAdsList, (V{2, 3}));
         EXPECT_EQ(a.RateDesc, "Rate us");
         EXPECT_EQ(a.AdDelay, 90);  // after the error: unchanged
         EXPECT_EQ(a.AdInPages, (A6{1, 0, 0, 4, 0, 6}));
       }},
      {"an item that does not parse ends the reading there",
       CommonXml("", R"(RotationType="2__3" RotationRewardType="2")"), "", "{}",
       [](game::AdManager& a, game::AllAdsHandler&, game::XMLLoadHandler& x) {
         EXPECT_FALSE(x.IsXmlDataLoaded);
         EXPECT_EQ(a.RateCoins, 40);
         EXPECT_EQ(a.RotationAdsList, (V{1, 2, 3}));
       }},
      {"seven pages end the reading at AdIn",
       CommonXml("", R"(RotationType="2" RotationRewardType="2")", R"(pages="1_2_3_4_5_6_7" startFrom="0")"),
       "", "{}",
       [](game::AdManager& a, game::AllAdsHandler&, game::XMLLoadHandler& x) {
         EXPECT_FALSE(x.IsXmlDataLoaded);
         EXPECT_EQ(a.AdDelay, 45);  // read before AdIn
         EXPECT_EQ(a.AdInPages, (A6{1, 0, 0, 4, 0, 6}));
       }},
      {"the server refusing everything: built-in values", "", "", "{}",
       [](game::AdManager& a, game::AllAdsHandler& all, game::XMLLoadHandler& x) {
         EXPECT_FALSE(x.IsXmlDataLoaded);
         EXPECT_EQ(a.RotationAdsList, (V{1, 2, 3}));
         EXPECT_EQ(a.AdInPages, (A6{1, 0, 0, 4, 0, 6}));
         EXPECT_TRUE(all.IsThirdNetworkInterstitialOn);  // SetInitialAdIndex(true) ran
       }},
  };
}

TEST_F(AdsTest, ConfigurationFolders) {
  for (const Folder& f : Folders()) {
    SCOPED_TRACE(f.name);
    eng::Engine e;
    game::SetWorld(&e);
    e.scenes().Register("StartScene", scenes::loading::BuildStartScene);
    e.scenes().Register("LoadingScene", [](eng::Engine&) {});
    game::AdSettings::Of(e).SetServerBase(kBase);
    auto& fake = e.AddService<eng::FakeHttpService>();
    fake.Reply(kGeo, f.geo);
    if (f.app.empty())
      fake.Status(kApp, 404);
    else
      fake.Reply(kApp, f.app);
    if (f.common.empty())
      fake.Fail(kCommon, "connection refused");
    else
      fake.Reply(kCommon, f.common);
    e.prefs().SetString("IsGotWelcomeGift", "true");
    ASSERT_TRUE(e.LoadSceneNow("StartScene"));
    for (int i = 0; i < 30; ++i) e.Step(kDt);
    game::XMLLoadHandler* x = game::XMLLoadHandler::Instance.get();
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(x->commonRoadDone);
    // The three requests, one after the other; the menu-ad file goes beside them.
    std::vector<eng::FakeHttpService::Request> road;
    for (const auto& r : fake.requests())
      if (r.url != std::string(kBase) + "/Simulation.xml") road.push_back(r);
    EXPECT_EQ(fake.CountRequests(std::string(kBase) + "/Simulation.xml"), 1u);
    ASSERT_EQ(road.size(), f.requests);
    const std::string order[] = {kGeo, kApp, kCommon};
    for (std::size_t i = 0; i < f.requests; ++i) {
      EXPECT_EQ(road[i].url, order[i]);
      EXPECT_EQ(road[i].maxBytes, eng::HttpService::kXmlCap);
    }
    f.check(*game::AdManager::instance.get(), *game::AllAdsHandler::instance.get(), *x);
    game::SetWorld(&engine);
  }
}

TEST_F(AdsTest, GamesAdsTakeThePresentVideosInOrder) {
  Serve(CommonXml(
      R"(<GamesAds video2="http://v/2.mp4" videoLink1="market://details?id=a" FileName1="promo"/>)"));
  AcceptedBefore();
  Launch();
  ASSERT_TRUE(StepUntil([&] { return game::XMLLoadHandler::Instance.get()->IsXmlDataLoaded; }, 2.0));
  EXPECT_EQ(Ads().GameAdsVidoLinkList, (std::vector<std::string>{"http://v/2.mp4"}));
  EXPECT_EQ(Ads().GameAdsLinkToList, (std::vector<std::string>{"market://details?id=a"}));
  EXPECT_EQ(prefs().GetString("GameVideoFileName_1"), "promo.MP4");
}

// Unsafe names never become paths: a file name is stored (and its old file
// removed) only when it is a plain name inside the data folder.
TEST_F(AdsTest, VideoFileNamesAreUsedOnlyWhenPlain) {
  testing_app::TempDir data;
  game::AdSettings::Of(engine).dataFolder = data.path();
  std::filesystem::create_directories(data / "sub");
  std::ofstream(data / "old.MP4") << "old";
  std::ofstream(data / "keep.MP4") << "keep";
  std::ofstream(data / "fresh.MP4") << "stale";
  prefs().SetString("GameVideoFileName_1", "old.MP4");
  prefs().SetString("GameVideoFileName_2", "keep.MP4");
  Serve(CommonXml(
      R"(<GamesAds video1="a" video2="b" video3="c" FileName1="new" FileName2="../keep" FileName3="fresh"/>)"
      R"(<MiniGamesAds video1="m" FileName1="sub/evil"/>)"));
  AcceptedBefore();
  Launch();
  ASSERT_TRUE(StepUntil([&] { return game::XMLLoadHandler::Instance.get()->IsXmlDataLoaded; }, 2.0));
  EXPECT_EQ(prefs().GetString("GameVideoFileName_1"), "new.MP4");
  EXPECT_FALSE(std::filesystem::exists(data / "old.MP4"));          // renamed: the old file goes
  EXPECT_EQ(prefs().GetString("GameVideoFileName_2"), "keep.MP4");  // "../keep" is refused
  EXPECT_TRUE(std::filesystem::exists(data / "keep.MP4"));
  EXPECT_EQ(prefs().GetString("GameVideoFileName_3"), "fresh.MP4");
  EXPECT_FALSE(std::filesystem::exists(data / "fresh.MP4"));  // no name stored before: fetched afresh
  EXPECT_FALSE(prefs().HasKey("MiniGameVideoFileName_1"));
  EXPECT_TRUE(LoggedPart("video file name '../keep' is not a plain name"));
  EXPECT_TRUE(LoggedPart("video file name 'sub/evil' is not a plain name"));
}

TEST(SafeFiles, PlainNamesAndAtomicWrites) {
  for (const char* bad : {"", ".", "..", "a/b", "..x", "a\\b", "x..MP4", "/abs"})
    EXPECT_FALSE(game::IsPlainFileName(bad)) << bad;
  EXPECT_FALSE(game::IsPlainFileName(std::string_view("a\0b", 3)));
  for (const char* good : {"promo.MP4", "a", "video-2_x.MP4"})
    EXPECT_TRUE(game::IsPlainFileName(good)) << good;

  testing_app::TempDir data;
  EXPECT_TRUE(game::WriteFileAtomically(data.path(), "v.MP4", "bytes"));
  std::ifstream in(data / "v.MP4");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "bytes");
  EXPECT_FALSE(std::filesystem::exists(data / "v.MP4.part"));
  EXPECT_FALSE(game::WriteFileAtomically(data.path(), "../v.MP4", "bytes"));
  EXPECT_FALSE(game::WriteFileAtomically(data / "missing-folder", "v.MP4", "bytes"));
}

// ---------------------------------------------------------- the transport --

// The real HTTP service against the fixture server on a loopback port.
class ServedConfig : public AdsTest {
 protected:
  testing_app::TempDir root;
  std::unique_ptr<tools::AdServer> server;
  int port = -1;

  void StartServer(eng::CurlHttpService::Limits limits = {}) {
    std::filesystem::create_directories(root / "apps");
    std::ofstream(root / "allcomman.xml") << CommonXml();
    std::ofstream(root / "apps/com.kestrune.goatsimulator.xml") << kApp23;
    std::ofstream(root / "geoip.json") << "{\"country\":\"Norway\"}";
    server = std::make_unique<tools::AdServer>(root.path());
    port = server->Start(0);
    ASSERT_GT(port, 0);
    game::AdSettings::Of(engine).SetServerBase("http://127.0.0.1:" + std::to_string(port));
    engine.AddService<eng::CurlHttpService>(limits);
  }
  // Steps on the real clock's pace until the common road is done.
  bool RunRoad(double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (std::chrono::steady_clock::now() < end) {
      Step();
      if (game::XMLLoadHandler* x = game::XMLLoadHandler::Instance.get(); x && x->commonRoadDone) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
};

TEST_F(ServedConfig, TheFixtureServersFaults) {
  struct Case {
    const char* name;
    const char* path;
    tools::Fault fault;
    bool loaded;  // the configuration was read to its end
    std::vector<int> rotation;
  };
  using K = tools::Fault::Kind;
  const Case cases[] = {
      {"no fault", "/none", {K::Delay, 0, ""}, true, {3, 2}},
      {"the common file refused", "/allcomman.xml", {K::Refuse, 0, ""}, false, {1, 2, 3}},
      {"the common file truncated", "/allcomman.xml", {K::Truncate, 120, ""}, false, {1, 2, 3}},
      {"the common file over the 1 MB cap", "/allcomman.xml", {K::Oversize, 2'000'000, ""}, false, {1, 2, 3}},
      {"the common file answered 503", "/allcomman.xml", {K::Status, 503, ""}, false, {1, 2, 3}},
      {"the per-application file refused: the common one alone",
       "/apps/com.kestrune.goatsimulator.xml",
       {K::Refuse, 0, ""},
       true,
       {2, 3}},
      {"the country lookup refused: the override still applies",
       "/geoip.json",
       {K::Refuse, 0, ""},
       true,
       {3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Engine e;
    game::SetWorld(&e);
    e.scenes().Register("StartScene", scenes::loading::BuildStartScene);
    e.scenes().Register("LoadingScene", [](eng::Engine&) {});
    testing_app::TempDir folder;
    std::filesystem::create_directories(folder / "apps");
    std::ofstream(folder / "allcomman.xml") << CommonXml();
    std::ofstream(folder / "apps/com.kestrune.goatsimulator.xml") << kApp23;
    std::ofstream(folder / "geoip.json") << "{}";
    tools::AdServer s(folder.path());
    s.AddFault(c.path, c.fault);
    const int p = s.Start(0);
    ASSERT_GT(p, 0);
    game::AdSettings::Of(e).SetServerBase("http://127.0.0.1:" + std::to_string(p));
    e.AddService<eng::CurlHttpService>();
    e.prefs().SetString("IsGotWelcomeGift", "true");
    ASSERT_TRUE(e.LoadSceneNow("StartScene"));
    bool done = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < end) {
      e.Step(kDt);
      done = game::XMLLoadHandler::Instance.get()->commonRoadDone;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(game::XMLLoadHandler::Instance.get()->IsXmlDataLoaded, c.loaded);
    EXPECT_EQ(game::AdManager::instance.get()->RotationAdsList, c.rotation);
    game::SetWorld(&engine);
  }
}

TEST_F(ServedConfig, AServerSlowPastTheTimeoutLeavesTheBuiltInValuesAndTheLaunchGoesOn) {
  eng::CurlHttpService::Limits limits;
  limits.totalTimeoutMs = 300;
  StartServer(limits);
  server->AddFault("/allcomman.xml", {tools::Fault::Kind::Delay, 1500, ""});
  AcceptedBefore();
  Launch();
  ASSERT_TRUE(RunRoad(8.0));
  EXPECT_TRUE(Logged("XML downloading error"));
  EXPECT_FALSE(game::XMLLoadHandler::Instance.get()->IsXmlDataLoaded);
  EXPECT_EQ(Ads().RotationAdsList, (V{1, 2, 3}));
}

}  // namespace
}  // namespace ads_test
