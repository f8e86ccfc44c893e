// The menu-ad file: a table of served files and images -> the menu-ad and
// more-games lists, the images that arrive, the rotation; then the menu-ad
// page on the hook, the tile list, the slot tiles, and a cut-off image on
// the fixture server.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

#include "AdsFixture.h"
#include "TestImages.h"
#include "app/TempDir.h"
#include "engine/net/CurlHttpService.h"
#include "engine/platform/LinkOpener.h"
#include "engine/resources/Resources.h"
#include "game/ads/menuad/Internaladvertisement.h"
#include "game/ads/menuad/MenuAdPageHandler.h"
#include "game/ads/menuad/MoreGamesHandler.h"
#include "tools/ad-server/AdServer.h"

namespace ads_test {
namespace {

const std::string kMenuAd = std::string(kBase) + "/Simulation.xml";
constexpr const char* kAppId = "com.kestrune.goatsimulator";

std::string Img(const std::string& name) { return "http://img.test/" + name; }

// A menu-ad file: `app` and `common` are the attributes of those elements
// ("" leaves the element out), then the orientation elements and more games.
std::string MenuAdXml(const std::string& app, const std::string& landscape, const std::string& more = "",
                      const std::string& portrait = "", const std::string& common = "") {
  std::string x = "<games>\n";
  if (!app.empty()) x += "<" + std::string(kAppId) + " " + app + "/>\n";
  if (!common.empty()) x += "<common " + common + "/>\n";
  if (!landscape.empty()) x += "<LandScape " + landscape + "/>\n";
  if (!portrait.empty()) x += "<Portrait " + portrait + "/>\n";
  if (!more.empty()) x += "<moregames " + more + "/>\n";
  return x + "</games>\n";
}

const std::string kAppPages = R"(MgLink="https://mg.test/" exitLink="https://exit.test/")";
std::string AppElement(const std::string& image, const std::string& link) {
  return "mimg=\"" + image + "\" linkto=\"" + link + "\" " + kAppPages;
}
std::string Numbered(const char* img, const char* link, std::vector<std::pair<int, std::string>> entries) {
  std::string out;
  for (const auto& [i, id] : entries)
    out += std::string(img) + std::to_string(i) + "=\"" + Img(id + ".png") + "\" " + link +
           std::to_string(i) + "=\"market://details?id=" + id + "\" ";
  return out;
}

using Strings = std::vector<std::string>;

struct MenuFile {
  const char* name;
  std::string xml;
  std::vector<std::string> failing;  // image addresses answered 404
  bool portrait = false;
  std::function<void(game::AdManager&, eng::FakeHttpService&, game::MoreGamesHandler&)> check;
};

std::vector<MenuFile> MenuFiles() {
  const std::string self = std::string("market://details?id=") + kAppId;
  return {
      {"an_own_element_linking_to_the_game_itself_gives_no_menu_ad_but_its_pages",
       MenuAdXml(AppElement(Img("self.png"), self), Numbered("mimg", "linkto", {{1, "com.a"}})),
       {},
       false,
       [](game::AdManager& a, eng::FakeHttpService& http, game::MoreGamesHandler&) {
         EXPECT_EQ(a.MenuAdLinkTo, (Strings{"market://details?id=com.a"}));
         EXPECT_EQ(a.MgLink, "https://mg.test/");
         EXPECT_EQ(a.ExitLink, "https://exit.test/");
         EXPECT_EQ(http.CountRequests(Img("self.png")), 0u);
         EXPECT_EQ(a.MenuAdTextures, (Strings{"MenuAdTexture0"}));
         EXPECT_EQ(a.CurrentMenuAdIndex, 0);
       }},
      {"repeated_links_are_taken_once",
       MenuAdXml(AppElement(Img("own.png"), "market://details?id=com.own"),
                 Numbered("mimg", "linkto", {{3, "com.b"}, {5, "com.b"}, {6, "com.own"}, {7, "com"}})),
       {},
       false,
       [](game::AdManager& a, eng::FakeHttpService&, game::MoreGamesHandler&) {
         // com.b once; com.own and "com" lie inside links already taken.
         EXPECT_EQ(a.MenuAdLinkTo, (Strings{"market://details?id=com.own", "market://details?id=com.b"}));
         EXPECT_EQ(a.MenuAdImgLink, (Strings{Img("own.png"), Img("com.b.png")}));
         EXPECT_EQ(a.MenuAdTextures, (Strings{"MenuAdTexture0", "MenuAdTexture1"}));
       }},
      {"a_portrait_game_with_only_landscape_stops_there",
       MenuAdXml(AppElement(Img("own.png"), "market://details?id=com.own"),
                 Numbered("mimg", "linkto", {{1, "com.a"}}),
                 Numbered("mgImgLink", "mgLinkto", {{1, "com.m"}})),
       {},
       true,
       [](game::AdManager& a, eng::FakeHttpService& http, game::MoreGamesHandler&) {
         EXPECT_EQ(a.MenuAdLinkTo, (Strings{"market://details?id=com.own"}));
         EXPECT_TRUE(a.MgLink.empty());
         EXPECT_TRUE(a.MgImgList.empty());
         EXPECT_EQ(http.CountRequests(Img("own.png")), 0u);
         EXPECT_EQ(http.CountRequests(Img("com.m.png")), 0u);
         EXPECT_EQ(a.CurrentMenuAdIndex, -1);
       }},
      {"no_own_element_takes_the_common_pages",
       MenuAdXml("", Numbered("mimg", "linkto", {{2, "com.c"}}), "", "",
                 R"(MgLink="https://mg.common/" exitLink="https://exit.common/")"),
       {},
       false,
       [](game::AdManager& a, eng::FakeHttpService&, game::MoreGamesHandler&) {
         EXPECT_EQ(a.MenuAdLinkTo, (Strings{"market://details?id=com.c"}));
         EXPECT_EQ(a.MgLink, "https://mg.common/");
         EXPECT_EQ(a.ExitLink, "https://exit.common/");
       }},
      {"ten_tiles_of_which_two_link_to_the_game_leave_eight_in_order",
       MenuAdXml(AppElement(Img("own.png"), "market://details?id=com.own"), "x=\"1\"",
                 Numbered("mgImgLink", "mgLinkto",
                          {{1, "g1"},
                           {2, std::string(kAppId)},
                           {3, std::string(kAppId) + ".pro"},
                           {4, "g4"},
                           {5, "g5"},
                           {6, "g6"},
                           {7, "g7"},
                           {8, "g8"},
                           {9, "g9"},
                           {10, "g10"}})),
       {},
       false,
       [](game::AdManager& a, eng::FakeHttpService&, game::MoreGamesHandler& mg) {
         Strings links;
         for (const char* g : {"g1", "g4", "g5", "g6", "g7", "g8", "g9", "g10"})
           links.push_back(std::string("market://details?id=") + g);
         EXPECT_EQ(a.MgLinkToList, links);
         ASSERT_EQ(a.MgImgList.size(), 8u);
         for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(a.MgImgList[i], "MoreGamesImage" + std::to_string(i));
         EXPECT_TRUE(mg.IsCreatedMGList);
         EXPECT_EQ(mg.MgListCount, 8);
       }},
      {"a_repeated_image_address_is_fetched_once_even_as_the_last_entry",
       MenuAdXml(AppElement(Img("own.png"), "market://details?id=com.own"), "x=\"1\"",
                 "mgImgLink1=\"" + Img("same.png") + "\" mgLinkto1=\"market://details?id=m1\" mgImgLink2=\"" +
                     Img("other.png") + "\" mgLinkto2=\"market://details?id=m2\" mgImgLink3=\"" +
                     Img("same.png") + "\" mgLinkto3=\"market://details?id=m3\""),
       {},
       false,
       [](game::AdManager& a, eng::FakeHttpService& http, game::MoreGamesHandler& mg) {
         EXPECT_EQ(http.CountRequests(Img("same.png")), 1u);
         EXPECT_EQ(a.MgImgList, (Strings{"MoreGamesImage0", "MoreGamesImage1", "MoreGamesImage0"}));
         EXPECT_TRUE(mg.IsCreatedMGList);
       }},
      {"a_failed_image_0_means_no_menu_ad_in_this_launch",
       MenuAdXml(AppElement(Img("own.png"), "market://details?id=com.own"),
                 Numbered("mimg", "linkto", {{1, "com.a"}, {2, "com.b"}})),
       {Img("own.png")},
       false,
       [](game::AdManager& a, eng::FakeHttpService& http, game::MoreGamesHandler&) {
         EXPECT_EQ(a.MenuAdTextures, (Strings{"", "", ""}));
         EXPECT_EQ(a.CurrentMenuAdIndex, -1);
         EXPECT_EQ(http.CountRequests(Img("com.a.png")), 0u);
         EXPECT_EQ(http.CountRequests(Img("com.b.png")), 0u);
       }},
      {"a_failed_later_image_is_skipped_by_the_rotation",
       MenuAdXml(AppElement(Img("own.png"), "market://details?id=com.own"),
                 Numbered("mimg", "linkto", {{1, "com.a"}, {2, "com.b"}})),
       {Img("com.a.png")},
       false,
       [](game::AdManager& a, eng::FakeHttpService&, game::MoreGamesHandler&) {
         EXPECT_EQ(a.MenuAdTextures, (Strings{"MenuAdTexture0", "", "MenuAdTexture2"}));
         EXPECT_EQ(a.CurrentMenuAdIndex, 0);
         a.SetCurrentMenuAdIndex();
         EXPECT_EQ(a.CurrentMenuAdIndex, 2);
         a.SetCurrentMenuAdIndex();
         EXPECT_EQ(a.CurrentMenuAdIndex, 0);
       }},
      {"a_failed_more_games_image_ends_the_chain",
       MenuAdXml(AppElement(Img("own.png"), "market://details?id=com.own"), "x=\"1\"",
                 Numbered("mgImgLink", "mgLinkto", {{1, "m1"}, {2, "m2"}, {3, "m3"}})),
       {Img("m2.png")},
       false,
       [](game::AdManager& a, eng::FakeHttpService& http, game::MoreGamesHandler& mg) {
         EXPECT_EQ(a.MgImgList, (Strings{"MoreGamesImage0", "", ""}));
         EXPECT_EQ(http.CountRequests(Img("m3.png")), 0u);
         EXPECT_FALSE(mg.IsCreatedMGList);
       }},
      {"a_failed_last_more_games_image_still_fills_the_tiles",
       MenuAdXml(AppElement(Img("own.png"), "market://details?id=com.own"), "x=\"1\"",
                 Numbered("mgImgLink", "mgLinkto", {{1, "m1"}, {2, "m2"}})),
       {Img("m2.png")},
       false,
       [](game::AdManager& a, eng::FakeHttpService&, game::MoreGamesHandler& mg) {
         EXPECT_EQ(a.MgImgList, (Strings{"MoreGamesImage0", ""}));
         EXPECT_TRUE(mg.IsCreatedMGList);
       }},
      {"a_missing_required_link_stops_the_reading",
       MenuAdXml(AppElement(Img("own.png"), "market://details?id=com.own"),
                 "mimg1=\"" + Img("a.png") + "\" linkto1=\"market://details?id=com.a\" mimg2=\"" +
                     Img("b.png") + "\"",
                 Numbered("mgImgLink", "mgLinkto", {{1, "m1"}})),
       {},
       false,
       [](game::AdManager& a, eng::FakeHttpService& http, game::MoreGamesHandler&) {
         EXPECT_EQ(a.MenuAdLinkTo, (Strings{"market://details?id=com.own", "market://details?id=com.a"}));
         EXPECT_TRUE(a.MgLink.empty());
         EXPECT_EQ(http.CountRequests(Img("own.png")), 0u);
         EXPECT_EQ(http.CountRequests(Img("m1.png")), 0u);
       }},
  };
}

class MenuAdFile : public AdsTest, public ::testing::WithParamInterface<MenuFile> {};

TEST_P(MenuAdFile, GivesTheListsAndTheRotation) {
  const MenuFile& f = GetParam();
  AcceptedBefore();
  Http().Reply(kMenuAd, f.xml);
  // Every image the file names is there, as PNG, unless it is to fail.
  for (const char* id : {"self", "own", "com.a", "com.b", "com.c", "same", "other", "m1", "m2", "m3",
                         "a",    "b",   "g1",    "g4",    "g5",    "g6",   "g7",    "g8", "g9", "g10"})
    Http().Reply(Img(std::string(id) + ".png"), EncodePng(32, 20));
  for (const std::string& url : f.failing) Http().Status(url, 404);
  Launch();
  if (f.portrait) Ads().Game_Resolution = game::AdManager::GameResolution::Portrait;
  Seconds(1.0);
  ASSERT_TRUE(Logged("------------------------ loaded"));
  f.check(Ads(), Http(), *game::MoreGamesHandler::instance.get());
}

INSTANTIATE_TEST_SUITE_P(Table, MenuAdFile, ::testing::ValuesIn(MenuFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------ the pages on the hook --

class MenuAd : public AdsTest {
 protected:
  void Serve(const std::string& xml, std::map<std::string, std::string> images) {
    AcceptedBefore();
    Http().Reply(kMenuAd, xml);
    for (auto& [url, body] : images) Http().Reply(url, body);
    Launch();
    Seconds(1.0);
  }
  game::MenuAdPageHandler& Page() { return *game::MenuAdPageHandler::instance.get(); }
  const std::vector<std::string>& Opened() { return eng::LinkOpener::Of(engine).opened(); }
};

TEST_F(MenuAd, TheMenuPageShowsTheCurrentImageOnceAndAPressOpensItsLink) {
  Serve(MenuAdXml(AppElement(Img("own.png"), "market://details?id=com.own"),
                  Numbered("mimg", "linkto", {{1, "com.a"}})),
        {{Img("own.png"), EncodePng(64, 40)}, {Img("com.a.png"), EncodeJpeg(48, 30)}});
  ASSERT_EQ(Ads().MenuAdTextures, (Strings{"MenuAdTexture0", "MenuAdTexture1"}));
  const eng::Texture* jpeg = eng::Resources::Of(engine).LoadTexture("MenuAdTexture1");
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->width, 48);
  ASSERT_TRUE(jpeg->rgba);
  EXPECT_EQ(jpeg->rgba->size(), 48u * 30u * 4u);
  EXPECT_EQ(Page().imageName(), "MenuAdTexture0");  // the launch's first image

  Ads().RunActions(game::AdManager::PageType::Menu, 1, 0);
  EXPECT_TRUE(Ads().IsMenuadloaded);
  Seconds(0.9);
  EXPECT_FALSE(Page().showing());
  Seconds(0.2);
  ASSERT_TRUE(Page().showing());
  EXPECT_EQ(Ads().MenuAdShownCount, 1);
  Seconds(1.0);
  Tap("MenuAdImg");
  EXPECT_FALSE(Page().showing());
  EXPECT_FALSE(Ads().IsMenuadloaded);
  ASSERT_FALSE(Opened().empty());
  EXPECT_EQ(Opened().back(), "market://details?id=com.own");
  EXPECT_TRUE(Logged("MenuAdLink=market://details?id=com.own"));
  EXPECT_EQ(Ads().CurrentMenuAdIndex, 1);
  // Once per process on the menu page.
  Ads().RunActions(game::AdManager::PageType::Menu, 1, 0);
  Seconds(1.5);
  EXPECT_FALSE(Page().showing());
  EXPECT_EQ(Ads().MenuAdShownCount, 1);
  // The level-complete page shows the next one.
  Ads().MenuAdInPages[3] = 1;
  Ads().RunActions(game::AdManager::PageType::LCPage, 0, 0);
  Seconds(1.1);
  ASSERT_TRUE(Page().showing());
  EXPECT_EQ(Page().imageName(), "MenuAdTexture1");
}

TEST_F(MenuAd, ALinkThatIsNotHttpHttpsOrMarketIsRefused) {
  Serve(MenuAdXml("",
                  "mimg1=\"" + Img("a.png") + "\" linkto1=\"file:///etc/passwd\" mimg2=\"" + Img("b.png") +
                      "\" linkto2=\"javascript:alert(1)\"",
                  "mgImgLink1=\"" + Img("a.png") + "\" mgLinkto1=\"intent://x#Intent;end\"", "",
                  R"(MgLink="https://mg.test/" exitLink="https://exit.test/")"),
        {{Img("a.png"), EncodePng(8, 8)}, {Img("b.png"), EncodePng(8, 8)}});
  ASSERT_EQ(Ads().MenuAdLinkTo.size(), 2u);
  Page().OpenedMenuAdIndex = 0;
  Page().MenuAdClick();
  Page().OpenedMenuAdIndex = 1;
  Page().MenuAdClick();
  game::MoreGamesHandler::instance->MGBtnClick(0);
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(eng::LinkOpener::Of(engine).refused().size(), 3u);
}

// The rotation with no image ready shows nothing and never goes round.
TEST_F(MenuAd, WithNoImageTheRotationStaysAndTheHookOpensNothing) {
  Serve(MenuAdXml("", Numbered("mimg", "linkto", {{1, "com.a"}, {2, "com.b"}}), "", "",
                  R"(MgLink="https://mg.test/" exitLink="https://exit.test/")"),
        {});  // no image answers
  ASSERT_EQ(Ads().MenuAdTextures, (Strings{"", ""}));
  Ads().SetCurrentMenuAdIndex();
  EXPECT_EQ(Ads().CurrentMenuAdIndex, -1);
  EXPECT_FALSE(Logged("MenuAdTexture null"));
  Ads().RunActions(game::AdManager::PageType::Menu, 1, 0);
  Seconds(1.5);
  EXPECT_FALSE(Page().showing());
  EXPECT_FALSE(Ads().IsMenuadloaded);
  // An index a caller left past the list is read within it.
  Ads().MenuAdTextures = {"", "MenuAdTextureX"};
  Ads().CurrentMenuAdIndex = 7;
  Ads().SetCurrentMenuAdIndex();
  EXPECT_EQ(Ads().CurrentMenuAdIndex, 1);
  Page().OpenedMenuAdIndex = 9;
  Page().MenuAdClick();
  EXPECT_TRUE(Opened().empty());
}

TEST_F(MenuAd, TheTileListShowsTheNextTileAtEachOpeningAcrossLaunches) {
  Serve(
      MenuAdXml(AppElement(Img("own.png"), "market://details?id=com.own"), "x=\"1\"",
                Numbered("mgImgLink", "mgLinkto", {{1, "m1"}, {2, "m2"}, {3, "m3"}})),
      {{Img("m1.png"), EncodePng(8, 8)}, {Img("m2.png"), EncodePng(8, 8)}, {Img("m3.png"), EncodePng(8, 8)}});
  game::MoreGamesHandler& mg = *game::MoreGamesHandler::instance.get();
  ASSERT_TRUE(mg.IsCreatedMGList);
  auto shownTile = [&] {
    int shown = -1, count = 0;
    for (std::size_t i = 0; i < mg.MGList.size(); ++i)
      if (mg.MGList[i]->activeSelf()) shown = static_cast<int>(i), ++count;
    EXPECT_EQ(count, 1);
    return shown;
  };
  EXPECT_FALSE(prefs().HasKey("LastShownMGIndex"));
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    Ads().ShowLCMoreGames();
    ASSERT_TRUE(mg.showing());
    seen.push_back(shownTile());
    Ads().HideLCMoreGames();
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(mg.MGList[1]->GetComponent<eng::Image>()->sprite, "MoreGamesImage1");
  Ads().ShowLCMoreGames();
  Seconds(0.5);
  Tap("MoreGamesTile1");
  ASSERT_FALSE(Opened().empty());
  EXPECT_EQ(Opened().back(), "market://details?id=m2");
  // More entries than tiles: the tiles there are filled, no further.
  mg.MGList.resize(2);
  mg.CreateMGList(3);
  mg.MGBtnClick(3);
  EXPECT_TRUE(Logged("------ more games: entry 3 has no link"));
}

struct Slot {
  const char* name;
  int entries;
  game::Internaladvertisement::Games slot;
  int moreGamesOn;
  int shows;  // the entry shown, -1 hidden
};

class SlotTile : public MenuAd, public ::testing::WithParamInterface<Slot> {};

TEST_P(SlotTile, ShowsItsEntryWithinTheListAndOpensItOncePerPress) {
  const Slot& s = GetParam();
  std::vector<std::pair<int, std::string>> entries;
  std::map<std::string, std::string> images;
  for (int i = 1; i <= s.entries; ++i) {
    entries.push_back({i, "s" + std::to_string(i)});
    images[Img("s" + std::to_string(i) + ".png")] = EncodePng(8, 8);
  }
  Serve(MenuAdXml(AppElement(Img("own.png"), "market://details?id=com.own"), "x=\"1\"",
                  Numbered("mgImgLink", "mgLinkto", entries)),
        images);
  Ads().IsMoreGamesOn = s.moreGamesOn;
  game::MoreGamesHandler& mg = *game::MoreGamesHandler::instance.get();
  // The page with the slot tiles, shown three times.
  for (int i = 0; i < 3; ++i) {
    mg.Root->SetActive(true);
    Step();
    mg.Root->SetActive(false);
    Step();
  }
  mg.Root->SetActive(true);
  for (const auto& t : mg.MGList) t->SetActive(false);
  Seconds(0.5);
  const std::string tile = "MoreGamesSlot" + std::to_string(static_cast<int>(s.slot));
  eng::GameObject* o = engine.Find(tile);
  if (s.shows < 0) {
    EXPECT_TRUE(o == nullptr || !o->activeInHierarchy());
    return;
  }
  ASSERT_NE(o, nullptr);
  ASSERT_TRUE(o->activeInHierarchy());
  auto* ad = o->GetComponent<game::Internaladvertisement>();
  EXPECT_EQ(ad->Gameindexvalue, s.shows);
  EXPECT_EQ(ad->Gameimage->sprite, "MoreGamesImage" + std::to_string(s.shows));
  Tap(tile);
  EXPECT_EQ(Opened(), (Strings{"market://details?id=s" + std::to_string(s.shows + 1)}));
}

using G = game::Internaladvertisement::Games;
INSTANTIATE_TEST_SUITE_P(Table, SlotTile,
                         ::testing::Values(Slot{"game5_of_seven_shows_entry_4", 7, G::Game5, 1, 4},
                                           Slot{"game5_of_three_shows_entry_0", 3, G::Game5, 1, 0},
                                           Slot{"game2_of_three_shows_entry_1", 3, G::Game2, 1, 1},
                                           Slot{"more_games_off_hides_it", 7, G::Game1, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------- cut-off images on the wire --

// A picture is stored, and counted as arrived, only when the whole of it came
// and decoded: a cut-off, refused or non-image reply leaves its place empty.
TEST(MenuAdServed, ACutOffOrDamagedImageLeavesNoTexture) {
  struct Case {
    const char* name;
    std::optional<tools::Fault> fault;
    std::string body;
    bool arrives;
  };
  using K = tools::Fault::Kind;
  const std::string png = EncodePng(200, 120);
  const Case cases[] = {
      {"whole", std::nullopt, png, true},
      {"truncated on the wire", tools::Fault{K::Truncate, 300, ""}, png, false},
      {"refused", tools::Fault{K::Refuse, 0, ""}, png, false},
      {"a whole reply that is a cut-off picture", std::nullopt, png.substr(0, png.size() / 2), false},
      {"a page instead of a picture", std::nullopt, "<html>not found</html>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_app::TempDir root;
    std::ofstream(root / "Simulation.xml")
        << MenuAdXml("", "mimg1=\"IMG\" linkto1=\"market://details?id=com.a\"", "", "",
                     R"(MgLink="https://mg.test/" exitLink="https://exit.test/")");
    std::ofstream(root / "a.png", std::ios::binary) << c.body;
    tools::AdServer server(root.path());
    const int port = server.Start(0);
    ASSERT_GT(port, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    {  // the image's address, now that the port is known
      std::string xml = MenuAdXml("", "mimg1=\"" + base + "/a.png\" linkto1=\"market://details?id=com.a\"",
                                  "", "", R"(MgLink="https://mg.test/" exitLink="https://exit.test/")");
      std::ofstream(root / "Simulation.xml") << xml;
    }
    if (c.fault) server.AddFault("/a.png", *c.fault);
    eng::Engine e;
    game::SetWorld(&e);
    e.scenes().Register("StartScene", scenes::loading::BuildStartScene);
    e.scenes().Register("LoadingScene", [](eng::Engine&) {});
    game::AdSettings::Of(e).SetServerBase(base);
    e.prefs().SetString("IsGotWelcomeGift", "true");
    e.AddService<eng::CurlHttpService>();
    ASSERT_TRUE(e.LoadSceneNow("StartScene"));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    game::XMLLoadHandler* xml = game::XMLLoadHandler::Instance.get();
    while (std::chrono::steady_clock::now() < end && server.Hits("/a.png") == 0) {
      e.Step(1.0 / 64.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Let the reply land.
    for (int i = 0; i < 200 && !e.log().Contains("menuAd not loaded=") && xml->imagesLoaded == 0; ++i) {
      e.Step(1.0 / 64.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    game::AdManager* ads = game::AdManager::instance.get();
    ASSERT_EQ(ads->MenuAdTextures.size(), 1u);
    EXPECT_EQ(!ads->MenuAdTextures[0].empty(), c.arrives);
    EXPECT_EQ(ads->CurrentMenuAdIndex, c.arrives ? 0 : -1);
    EXPECT_EQ(e.GetService<eng::Resources>() && e.GetService<eng::Resources>()->LoadTexture("MenuAdTexture0"),
              c.arrives);
    EXPECT_EQ(e.log().Contains("menuAd not loaded="), !c.arrives);
    game::SetWorld(nullptr);
  }
}

}  // namespace
}  // namespace ads_test
