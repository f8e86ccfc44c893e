// Promotional and mini videos: the code-5 fetch into the data folder, the
// overlay and its 5-second close button, the links it opens, the mini-video
// tiles in completion order and their gates, and the downloads that fail.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "AdsFixture.h"
#include "app/TempDir.h"
#include "engine/net/CurlHttpService.h"
#include "engine/media/VideoPlayers.h"
#include "engine/platform/LinkOpener.h"
#include "game/ads/videos/GameAdController.h"
#include "game/ads/videos/MiniVideoAdController.h"
#include "game/ads/videos/VideoController.h"
#include "tools/ad-server/AdServer.h"

namespace ads_test {
namespace {

namespace fs = std::filesystem;

std::string Clip() {
  std::ifstream in(std::string(GOAT_SOURCE_DIR) + "/data/video/PromoVideo.mp4", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kPromoUrl = "http://videos.test/promo.mp4";
const std::string kPromoLink = "market://details?id=com.kestrune.goatrun";

class Videos : public AdsTest {
 protected:
  testing_app::TempDir data;
  std::string clip = Clip();

  Videos() { game::AdSettings::Of(engine).dataFolder = data.path(); }

  // Launches with `gamesAds` and `miniAds` in the common file and waits for
  // it to be read.
  void Start(const std::string& gamesAds, const std::string& miniAds = "") {
    ASSERT_GT(clip.size(), 1000u);
    Serve(CommonXml(gamesAds + miniAds, R"(RotationType="5" RotationRewardType="2")"));
    Http().SetReachable(true);
    AcceptedBefore();
    LaunchInto("GoatSelectionScene");
    ASSERT_TRUE(StepUntil([&] { return game::XMLLoadHandler::Instance.get()->IsXmlDataLoaded; }, 2.0));
  }
  std::string PromoXml(const std::string& fileName = R"( FileName1="promo")") {
    return R"(<GamesAds video1=")" + kPromoUrl + R"(" videoLink1=")" + kPromoLink + "\"" + fileName + "/>";
  }
  game::VideoController& Video() { return *game::VideoController::_instance.get(); }
  game::GameAdController& Overlay() { return *game::GameAdController::Instance.get(); }
  std::size_t Requests(const std::string& url) {
    std::size_t n = 0;
    for (const auto& r : Http().requests()) n += r.url == url;
    return n;
  }
  const std::vector<std::string>& Opened() { return eng::LinkOpener::Of(engine).opened(); }
  // Fetches the promotional video through the rotation's request and shows it.
  void FetchAndShow() {
    Http().Reply(kPromoUrl, clip);
    Ads().RequestAdWithDelay();  // code 5
    ASSERT_TRUE(StepUntil([&] { return fs::exists(data / "promo.MP4"); }, 2.0));
    Step();
    All().ShowGameAd();
    ASSERT_TRUE(StepUntil([&] { return Overlay().showing(); }, 1.0));
  }
};

TEST_F(Videos, CodeFiveFetchesThePromotionalVideoThenShowsItWithItsLink) {
  Start(PromoXml());
  Http().Hold(kPromoUrl);
  Ads().RequestAdWithDelay();  // code 5: the download starts
  Step(3);
  EXPECT_FALSE(prefs().HasKey("GameVideoFileName_1"));  // no name until the file is whole
  EXPECT_FALSE(fs::exists(data / "promo.MP4"));
  Ads().RequestAdWithDelay();  // one download at a time
  Step(3);
  EXPECT_EQ(Requests(kPromoUrl), 1u);
  FetchAndShow();
  EXPECT_EQ(prefs().GetString("GameVideoFileName_1"), "promo.MP4");
  EXPECT_TRUE(LoggedPart("Download Success bytes length=" + std::to_string(clip.size())));
  EXPECT_EQ(Requests(kPromoUrl), 1u);
  ASSERT_EQ(Http().requests().back().maxBytes, eng::HttpService::kVideoCap);
  // The player plays the file into the overlay's picture for its length.
  const eng::VideoPlayer* player = Video().m_videoPlayer;
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->length(), 2.0, 0.1);
  EXPECT_EQ(player->url, data / "promo.MP4");
  Seconds(2.5);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->loopPointReached(), 1);
  // A second request finds the file there and fetches nothing.
  Ads().RequestAdWithDelay();
  Step(2);
  EXPECT_EQ(Requests(kPromoUrl), 1u);
  EXPECT_TRUE(Logged("---------------------------------- file already exist"));
}

TEST_F(Videos, CloseButtonReactsOnlyOnceItsFillIsFull) {
  Start(PromoXml());
  FetchAndShow();
  EXPECT_FALSE(Overlay().closeReacts());
  Seconds(4.8);
  EXPECT_FALSE(Overlay().closeReacts());
  EXPECT_LT(Overlay().CloseFillImg->fillAmount, 1.0f);
  Tap("GameAdCloseBtn");  // too early: nothing happens
  EXPECT_TRUE(Overlay().showing());
  Seconds(0.3);
  EXPECT_TRUE(Overlay().closeReacts());
  EXPECT_FLOAT_EQ(Overlay().CloseFillImg->fillAmount, 1.0f);
  Tap("GameAdCloseBtn");
  EXPECT_FALSE(Overlay().showing());
}

// Closing without a press opens the promoted game; a press and then a close
// open it once.
TEST_F(Videos, TheLinkOpensOncePerShowing) {
  Start(PromoXml());
  for (const bool press : {false, true}) {
    SCOPED_TRACE(press ? "press, then close" : "close only");
    FetchAndShow();
    const std::size_t before = Opened().size();
    if (press) Tap("GameAdVideo");
    Seconds(5.2);
    Tap("GameAdCloseBtn");
    ASSERT_FALSE(Overlay().showing());
    ASSERT_EQ(Opened().size(), before + 1);
    EXPECT_EQ(Opened().back(), kPromoLink);
  }
}

// A download that fails or is cut off leaves neither a file nor a stored
// name, and announces nothing; the show then goes to another network.
TEST_F(Videos, FailedDownloadsLeaveNoFileAndNoName) {
  struct Case {
    const char* what;
    std::function<void(eng::FakeHttpService&)> script;
  };
  const Case cases[] = {
      {"cut off", [](auto& h) { h.Fail(kPromoUrl, "transfer closed with 4096 bytes remaining"); }},
      {"not found", [](auto& h) { h.Status(kPromoUrl, 404); }},
  };
  Start(PromoXml());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.script(Http());
    Ads().RequestAdWithDelay();
    Step(4);
    EXPECT_FALSE(fs::exists(data / "promo.MP4"));
    EXPECT_FALSE(fs::exists(data / "promo.MP4.part"));
    EXPECT_FALSE(prefs().HasKey("GameVideoFileName_1"));
    EXPECT_FALSE(LoggedPart("Download Success"));
    EXPECT_TRUE(LoggedPart("****************** Video download error"));
  }
  All().ShowGameAd();
  Step(2);
  EXPECT_FALSE(Overlay().showing());
  EXPECT_EQ(Requests(kPromoUrl), 2u);
}

// With no name stored the path is the data folder itself: it counts as no
// file, is asked for once a launch, and is never shown.
TEST_F(Videos, ANamelessVideoIsTheFolderAndIsRequestedOnce) {
  Start(PromoXml(""));
  Http().Reply(kPromoUrl, clip);
  EXPECT_EQ(Video().CachePath(0), data.path() + "/");
  for (int i = 0; i < 3; ++i) {
    Ads().RequestAdWithDelay();
    Step(3);
  }
  EXPECT_EQ(Requests(kPromoUrl), 1u);
  EXPECT_FALSE(LoggedPart("file already exist"));
  EXPECT_TRUE(LoggedPart("****************** Video download error"));
  All().ShowGameAd();
  Step(2);
  EXPECT_FALSE(Overlay().showing());
  EXPECT_TRUE(fs::is_directory(data.path()));
}

// Over the real transport: the fixture server announces the whole clip and
// closes after 3000 bytes. Nothing is written and no name stored; the same
// clip sent whole lands under its name.
TEST_F(AdsTest, ADownloadCutOffMidWayLeavesNothingBehind) {
  testing_app::TempDir root, data;
  game::AdSettings::Of(engine).dataFolder = data.path();
  const std::string clip = Clip();
  std::ofstream(root / "cut.mp4", std::ios::binary) << clip;
  std::ofstream(root / "whole.mp4", std::ios::binary) << clip;
  std::ofstream(root / "geoip.json") << "{}";
  tools::AdServer server(root.path());
  server.AddFault("/cut.mp4", {tools::Fault::Kind::Truncate, 3000, ""});
  const int port = server.Start(0);
  ASSERT_GT(port, 0);
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  std::ofstream(root / "allcomman.xml")
      << CommonXml(R"(<GamesAds video1=")" + base + R"(/cut.mp4" FileName1="cut" video2=")" + base +
                       R"(/whole.mp4" FileName2="whole"/>)",
                   R"(RotationType="5" RotationRewardType="2")");
  game::AdSettings::Of(engine).SetServerBase(base);
  engine.AddService<eng::CurlHttpService>().SetReachableOverride(true);
  AcceptedBefore();
  LaunchInto("GoatSelectionScene");
  auto realWait = [&](const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  };
  ASSERT_TRUE(realWait([&] { return game::XMLLoadHandler::Instance.get()->IsXmlDataLoaded; }));
  Ads().GameAdIndex = 0;
  Ads().RequestAdWithDelay();
  ASSERT_TRUE(realWait([&] { return LoggedPart("****************** Video download error"); }));
  EXPECT_FALSE(fs::exists(data / "cut.MP4"));
  EXPECT_FALSE(fs::exists(data / "cut.MP4.part"));
  EXPECT_FALSE(prefs().HasKey("GameVideoFileName_1"));
  EXPECT_FALSE(LoggedPart("Download Success"));
  Ads().GameAdIndex = 1;
  Ads().RequestAdWithDelay();
  ASSERT_TRUE(realWait([&] { return prefs().HasKey("GameVideoFileName_2"); }));
  EXPECT_EQ(fs::file_size(data / "whole.MP4"), clip.size());
  EXPECT_TRUE(LoggedPart("Download Success bytes length=" + std::to_string(clip.size())));
}

// ------------------------------------------------------------ mini videos --

class MiniVideos : public Videos {
 protected:
  std::string MiniXml(int count, const std::string& extra = "", int links = -1) {
    if (links < 0) links = count;
    std::string x = "<MiniGamesAds" + extra;
    for (int i = 1; i <= count; ++i)
      x += " video" + std::to_string(i) + "=\"http://videos.test/mini" + std::to_string(i) +
           ".mp4\" FileName" + std::to_string(i) + "=\"mini" + std::to_string(i) + "\"";
    for (int i = 1; i <= links; ++i)
      x += " videoLink" + std::to_string(i) + "=\"market://details?id=com.mini" + std::to_string(i) + "\"";
    return x + "/>";
  }
  void ServeMini(int i, double after) {
    Http().Reply("http://videos.test/mini" + std::to_string(i + 1) + ".mp4", clip, after);
  }
  // A tile of `page` in the loaded scene, shown at once unless `hidden`.
  game::MiniVideoAdController* Tile(game::AdManager::PageType page, bool hidden = false) {
    eng::GameObject* o = engine.CreateObject("MiniVideoTile");
    o->SetActive(false);
    o->transform().SetPosition({200.0f, 200.0f, 0.0f});
    auto* img = o->AddComponent<eng::RawImage>();
    img->size = {160.0f, 90.0f};
    o->AddComponent<eng::Button>();
    auto* tile = o->AddComponent<game::MiniVideoAdController>();
    tile->m_rawImage = eng::Ref<eng::RawImage>(img);
    tile->currentPageType = page;
    if (!hidden) o->SetActive(true);
    return tile;
  }
  void Reshow(game::MiniVideoAdController* t) {
    t->gameObject()->SetActive(false);
    t->gameObject()->SetActive(true);
    Step(2);
  }
  std::vector<int>& Present() { return Ads().MiniGameAdsDownloadedIndexList; }
};

// Downloads that end in the order 2, 0, 1: the tile shows 2, 0, 1, 2, one
// per showing, and each press opens the link of the video shown, once.
TEST_F(MiniVideos, TilesFollowTheOrderOfCompletion) {
  ServeMini(0, 0.4);
  ServeMini(1, 0.7);
  ServeMini(2, 0.1);
  Start("", MiniXml(3));
  ASSERT_TRUE(StepUntil([&] { return Present().size() == 3; }, 3.0));
  EXPECT_EQ(Present(), (std::vector<int>{2, 0, 1}));
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(prefs().GetString("MiniGameVideoFileName_" + std::to_string(i)),
              "mini" + std::to_string(i) + ".MP4");
  game::MiniVideoAdController* tile = Tile(game::AdManager::PageType::Menu);
  Step(2);
  for (const int want : {2, 0, 1, 2}) {
    SCOPED_TRACE(want);
    EXPECT_EQ(tile->shownVideo, want);
    EXPECT_TRUE(tile->m_videoPlayer->isPlaying());
    EXPECT_TRUE(tile->m_videoPlayer->isLooping);
    const std::size_t before = Opened().size();
    Tap("MiniVideoTile");
    ASSERT_EQ(Opened().size(), before + 1);
    EXPECT_EQ(Opened().back(), "market://details?id=com.mini" + std::to_string(want + 1));
    Reshow(tile);
  }
}

TEST_F(MiniVideos, StoredIndexPastTheListShowsTheFirstAndStoresOne) {
  prefs().SetInt("MiniGameAdIndex", 5);
  ServeMini(0, 0);
  ServeMini(1, 0);
  Start("", MiniXml(2));
  ASSERT_TRUE(StepUntil([&] { return Present().size() == 2; }, 2.0));
  game::MiniVideoAdController* tile = Tile(game::AdManager::PageType::LC);
  Step(2);
  EXPECT_EQ(tile->MiniGameAdIndexToShow, 0);
  EXPECT_EQ(tile->shownVideo, Present()[0]);
  EXPECT_EQ(prefs().GetInt("MiniGameAdIndex"), 1);
}

// The gates: a level-complete or level-failed tile waits for
// MiniAdStartFrmTime seconds in the first launch only; a menu tile waits for
// the launch MiniAdStartFrmSession; other pages have none.
TEST_F(MiniVideos, GatesBySessionAndTime) {
  using P = game::AdManager::PageType;
  struct Case {
    P page;
    int session;
    bool shownAtOnce, shownAfterTime;
  };
  const Case cases[] = {
      {P::LC, 1, false, true},    {P::LF, 1, false, true},  {P::LC, 2, true, true},
      {P::Menu, 2, false, false}, {P::Menu, 3, true, true}, {P::InGame, 1, true, true},
  };
  ServeMini(0, 0);
  Start("", MiniXml(1, R"( AdSessionStartCount="3" AdStartdelay="30")"));
  ASSERT_TRUE(StepUntil([&] { return Present().size() == 1; }, 2.0));
  ASSERT_LT(now(), 30.0);
  std::vector<game::MiniVideoAdController*> tiles;
  for (const Case& c : cases) {
    prefs().SetInt("SessionCount", c.session);
    tiles.push_back(Tile(c.page));
    Step();
    EXPECT_EQ(tiles.back()->visible(), c.shownAtOnce) << static_cast<int>(c.page) << " " << c.session;
  }
  Seconds(30.0 - now() + 0.5);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    prefs().SetInt("SessionCount", cases[i].session);
    Reshow(tiles[i]);
    EXPECT_EQ(tiles[i]->visible(), cases[i].shownAfterTime) << i;
  }
}

// Lists a configuration fills are read within their length: a mini video
// without a link is shown but its press opens nothing; a video whose
// download failed never joins the list and no tile shows it.
TEST_F(MiniVideos, ShortListsAndFailedDownloadsAreReadWithinBounds) {
  ServeMini(0, 0);
  Http().Fail("http://videos.test/mini2.mp4", "transfer closed with 100 bytes remaining");
  ServeMini(2, 0.2);
  Start("", MiniXml(3, "", 1));
  ASSERT_TRUE(StepUntil([&] { return Present().size() == 2; }, 2.0));
  Step(10);
  EXPECT_EQ(Present(), (std::vector<int>{0, 2}));
  EXPECT_FALSE(fs::exists(data / "mini2.MP4"));
  EXPECT_FALSE(prefs().HasKey("MiniGameVideoFileName_2"));
  prefs().SetInt("MiniGameAdIndex", 1);
  game::MiniVideoAdController* tile = Tile(game::AdManager::PageType::Menu);
  Step(2);
  ASSERT_EQ(tile->shownVideo, 2);
  const std::size_t before = Opened().size();
  Tap("MiniVideoTile");
  EXPECT_EQ(Opened().size(), before);
  EXPECT_TRUE(LoggedPart("--------- Internal Advertisement Got Error = no link for mini video 2"));
}

TEST_F(MiniVideos, NoVideoPresentHidesTheTile) {
  Start("", "");
  game::MiniVideoAdController* tile = Tile(game::AdManager::PageType::Menu);
  Step(2);
  EXPECT_FALSE(tile->visible());
  EXPECT_FALSE(engine.GetService<eng::DrawList>()->FindElement("MiniVideoTile"));
}

}  // namespace
}  // namespace ads_test
