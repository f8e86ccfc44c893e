// The main-menu, settings and gift pages in the menu scene, and the link
// service behind the settings page's privacy and terms buttons.
#include <cstdlib>

#include "MenuFixture.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/ScreenText.h"
#include "game/core/GameManager.h"

using game::eCURRENTPAGE;

namespace {

// The lookup includes inactive objects, so the text can be read while the board is hidden. The
// object and its text component must exist in the loaded scene, as neither is checked here.
std::string CoinText(eng::Engine& e) {
  return e.FindIncludingInactive("mg_AvaliablePoints")->GetComponent<eng::ScreenText>()->text;
}

TEST_F(MenuTest, TheCoinBoardShowsTheWalletOnlyOnceItIsInAndNotDuringTheExit) {
  LoadMenu();
  prefs().SetInt("TotalScoreInGame", 1234);
  menu->GoatMenuScene();
  EXPECT_TRUE(game::GameManager::Instance()->IsMenuPage);
  // 0.8 s falls inside the slide, which ends at 0.6 + 0.35 = 0.95 s, so the text is still empty.
  // The next wait brings the time to 1.1 s, when the board has arrived and shows the amount.
  Seconds(0.8);  // the board slides in from 0.6 s for 0.35 s
  EXPECT_EQ(CoinText(engine), "");
  Seconds(0.3);
  EXPECT_EQ(CoinText(engine), "1234");
  Seconds(1.0);
  Tap("mg_MenuPage_SettingsButton");
  // IsMenuPage goes false with the exit and the text empties with it, so no number is left on a
  // board that is sliding out.
  Seconds(0.3);
  EXPECT_EQ(CoinText(engine), "");
  EXPECT_FALSE(game::GameManager::Instance()->IsMenuPage);
}

TEST_F(MenuTest, SettingsCloseHomeAndTheBackKeyAllLandOnTheGoatPage) {
  enum class Way { Close, Home, BackKey };
  // The menu is opened again for each way out, so all three start from the same state. They end in
  // the same SettingsPageClose tag and therefore share one exit, which leads to the goat page and
  // not back to the main menu.
  for (Way way : {Way::Close, Way::Home, Way::BackKey}) {
    OpenMenu();
    Tap("mg_MenuPage_SettingsButton");
    Seconds(1.0);
    ASSERT_TRUE(Active("mg_SetitngsPageHandler"));
    EXPECT_EQ(menu->mCurrentPage, eCURRENTPAGE::Settings);
    EXPECT_FALSE(Active("mg_MenuButtonsHandler"));
    EXPECT_FALSE(Active("mg_GoatSelectionHandler"));
    Seconds(1.0);  // the entry's lock is released after 0.7 s
    if (way == Way::Close) Tap("mg_SettingsCloseButton");
    if (way == Way::Home) Tap("mg_SettingsHomeBTN");
    if (way == Way::BackKey) BackKey();
    EXPECT_EQ(menu->_sbuttonClicked, "SettingsPageClose");
    Seconds(1.5);
    EXPECT_FALSE(Active("mg_SetitngsPageHandler"));
    EXPECT_TRUE(Active("mg_GoatSelectionHandler"));
    EXPECT_TRUE(Active("MenuCanvas"));
    EXPECT_EQ(menu->mCurrentPage, eCURRENTPAGE::GoatSelection);
  }
  EXPECT_TRUE(Logged("Settings Close"));
  EXPECT_TRUE(Logged("Home"));
}

TEST_F(MenuTest, PrivacyAndTermsOpenTheirAddressesThroughTheLinkService) {
  OpenMenu();
  Tap("mg_MenuPage_SettingsButton");
  Seconds(2.0);
  Tap("mg_PrivacyButton");
  Tap("mg_TermsCloseButton");
  // The third button is tapped along with the other two to show that it just writes log lines: the
  // list of opened links still holds two entries.
  Tap("mg_SettingsMoreGames");
  const auto& opened = eng::LinkOpener::Of(engine).opened();
  // The size must be confirmed before the entries are read by index, so the test stops here if a
  // link is absent.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], eng::LinkOpener::Of(engine).Address("privacy"));
  EXPECT_EQ(opened[1], eng::LinkOpener::Of(engine).Address("terms"));
  EXPECT_TRUE(Logged("LinkOpener: open " + opened[0]));
  EXPECT_TRUE(Logged("Settings Moregames"));
  EXPECT_TRUE(Logged("More Games Click"));
  EXPECT_TRUE(Active("mg_SetitngsPageHandler"));  // none of them leaves the page
}

TEST_F(MenuTest, TheGiftPageButtonsOnlyLogAndItsCloseReturnsToTheMainMenu) {
  OpenMenu();
  Tap("mg_MenuPage_GiftButton");
  Seconds(1.0);
  ASSERT_TRUE(Active("mg_GiftPageHandler"));
  EXPECT_EQ(menu->mCurrentPage, eCURRENTPAGE::Gift);
  Seconds(1.5);  // its entry ends at 1.45 s
  for (const char* b :
       {"mg_GiftYoutubeButton", "mg_GiftInstagramButton", "mg_GiftFBLikeButton", "mg_GiftDownloadButton"})
    Tap(b);
  for (const char* line : {"Youtube", "mg_GiftInstagramButton", "FBLikeButton", "mg_GiftDownloadButton"})
    EXPECT_TRUE(Logged(line)) << line;
  EXPECT_TRUE(eng::LinkOpener::Of(engine).opened().empty());
  EXPECT_TRUE(Active("mg_GiftPageHandler"));

  Tap("mg_GiftCloseButton");
  // The close runs in two stages. The press is logged at once, while the two lines checked after
  // the wait belong to the exit, and only then has the main menu replaced the gift page.
  EXPECT_TRUE(Logged("Close"));
  Seconds(2.0);
  EXPECT_TRUE(Logged("Exit animation"));
  EXPECT_TRUE(Logged("g_sGiftCloseButton"));
  EXPECT_FALSE(Active("mg_GiftPageHandler"));
  EXPECT_TRUE(Active("mg_MenuButtonsHandler"));
  EXPECT_EQ(menu->mCurrentPage, eCURRENTPAGE::Menu);
}

TEST_F(MenuTest, TheGiftPageBackKeyReturnsToTheMainMenuEvenDuringItsEntry) {
  OpenMenu();
  Tap("mg_MenuPage_GiftButton");
  // At 0.9 s the page is open but its entry runs until 1.45 s, so the input lock is still held, as
  // the second assertion confirms. The back key has to work in spite of it, unlike a tap.
  Seconds(0.9);
  ASSERT_TRUE(Active("mg_GiftPageHandler"));
  ASSERT_TRUE(game::GlobalVariables::g_bIsAnimationAvaliable);
  BackKey();
  EXPECT_EQ(menu->_sbuttonClicked, "GiftPageClose");
  Seconds(2.0);
  EXPECT_FALSE(Active("mg_GiftPageHandler"));
  EXPECT_TRUE(Active("mg_MenuButtonsHandler"));
}

TEST_F(MenuTest, AReplayRestartsTheMainMenuButtonsFromWhereTheyStand) {
  LoadMenu();
  menu->GoatMenuScene();
  // The button travels from -2.0 up to 0.25, and the two assertions make sure it is caught in
  // between. At either end a restart from the current place could not be told from one that begins
  // anew.
  Seconds(0.45);  // the play button is on its way
  eng::GameObject* play = Obj("mg_MenuPage_PlayButton");
  const float halfWay = play->transform().position().y;
  ASSERT_GT(halfWay, -2.0f);
  ASSERT_LT(halfWay, 0.25f);
  menu->mCurrentPage = eCURRENTPAGE::Menu;
  menu->stopTweenForMenu();
  // One frame moves the button a little further, hence the tolerance of 0.05. A jump back to -2.0
  // would be far outside it.
  Frames(1);
  EXPECT_NEAR(play->transform().position().y, halfWay, 0.05f);  // not back at the start
  Seconds(1.0);
  EXPECT_FLOAT_EQ(play->transform().position().y, 0.25f);
}

// ---------------------------------------------------------------- link service

TEST(LinkOpenerTest, OnlyHttpHttpsAndMarketLinksPass) {
  struct Case {
    const char* url;
    bool allowed;
  };
  for (const Case& c :
       {Case{"https://example.org/privacy", true}, Case{"http://example.org", true},
        Case{"HTTPS://EXAMPLE.ORG", true}, Case{"market://details?id=com.kestrune.goat", true},
        Case{"https://", false}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
        Case{"ftp://example.org", false}, Case{"", false}, Case{"https://a.org/x y", false},
        Case{"https://a.org/\n--help", false}, Case{"https://a.org/;rm -rf", false},
        Case{" https://a.org", false}, Case{"intent://scan", false}})
    EXPECT_EQ(eng::LinkOpener::Allowed(c.url), c.allowed) << c.url;
}

TEST(LinkOpenerTest, RefusedLinksNeverReachTheBackend) {
  eng::Engine engine;
  eng::LinkOpener& links = eng::LinkOpener::Of(engine);
  std::vector<std::string> handed;
  // The backend is replaced by one that records what it is given, so nothing is really opened and
  // the list shows exactly what got through.
  links.SetBackend([&](const std::string& url) {
    handed.push_back(url);
    return true;
  });
  EXPECT_TRUE(links.Open("https://example.org/a"));
  EXPECT_FALSE(links.Open("file:///tmp/x"));
  // An unknown name fails before there is any link to judge, so it gets its own log line and does
  // not appear among the refused links.
  EXPECT_FALSE(links.OpenAddress("nowhere"));
  EXPECT_EQ(handed, std::vector<std::string>{"https://example.org/a"});
  EXPECT_EQ(links.refused(), std::vector<std::string>{"file:///tmp/x"});
  EXPECT_TRUE(engine.log().HasLine("LinkOpener: refused file:///tmp/x"));
  EXPECT_TRUE(engine.log().HasLine("LinkOpener: no address named 'nowhere'"));
}

TEST(LinkOpenerTest, FixedAddressesHaveDefaultsAndAcceptOnlyAllowedOverrides) {
  ::unsetenv("GOAT_PRIVACY_URL");
  ::setenv("GOAT_TERMS_URL", "https://terms.example.org/t", 1);
  {
    // The variables are set before the engine is created, and each half of the test has its own
    // engine, so each link service starts from the environment of that moment.
    eng::Engine engine;
    eng::LinkOpener& links = eng::LinkOpener::Of(engine);
    EXPECT_EQ(links.Address("privacy"), eng::LinkOpener::kDefaultPrivacyUrl);
    EXPECT_EQ(links.Address("terms"), "https://terms.example.org/t");
    EXPECT_FALSE(links.SetAddress("privacy", "file:///x"));
    // A refused override leaves the address as it was, here the default; the accepted one that
    // follows is then what OpenAddress uses.
    EXPECT_EQ(links.Address("privacy"), eng::LinkOpener::kDefaultPrivacyUrl);
    EXPECT_TRUE(links.SetAddress("privacy", "https://p.example.org"));
    EXPECT_TRUE(links.OpenAddress("privacy"));
    EXPECT_EQ(links.opened(), std::vector<std::string>{"https://p.example.org"});
  }
  ::setenv("GOAT_TERMS_URL", "file:///etc/passwd", 1);
  {
    eng::Engine engine;
    // An address from the environment passes the same test as any other link. The file link is
    // dropped for the default, and a log line names the variable.
    EXPECT_EQ(eng::LinkOpener::Of(engine).Address("terms"), eng::LinkOpener::kDefaultTermsUrl);
    EXPECT_TRUE(engine.log().Contains("GOAT_TERMS_URL is not an http, https or market link"));
  }
  ::unsetenv("GOAT_TERMS_URL");
}

}  // namespace

namespace {

// One page at a time, from the player's side: the main menu that the end of
// loading opens stands alone (the goat page and its PLAY go while it shows),
// and the goat page that Settings' Close opens stands alone again.
TEST_F(MenuTest, TheMainMenuAndTheGoatPageNeverShowTogether) {
  LoadMenu();
  Seconds(2.0);
  ASSERT_TRUE(Active("mg_GoatSelectionHandler"));
  menu->GoatMenuScene();
  Seconds(2.0);
  EXPECT_TRUE(Active("mg_MenuButtonsHandler"));
  EXPECT_FALSE(Active("mg_GoatSelectionHandler"));
  EXPECT_FALSE(Active("MenuCanvas"));
  EXPECT_EQ(menu->mCurrentPage, eCURRENTPAGE::GoatSelection);  // the page state is left as it was
  // Where the goat page's PLAY and arrows stood, a tap changes nothing.
  for (const char* name : {"MenuPlayBtn", "mg_NextButton"}) {
    Tap(Centre(Obj(name)));
    Seconds(1.0);
  }
  EXPECT_EQ(menu->mi_SelectedGoatID, 1);
  EXPECT_TRUE(Active("mg_MenuButtonsHandler"));
  EXPECT_FALSE(Active("LevelselectionPage"));

  Tap("mg_MenuPage_SettingsButton");
  Seconds(2.0);
  Tap("mg_SettingsCloseButton");
  Seconds(2.5);
  EXPECT_TRUE(Active("mg_GoatSelectionHandler"));
  EXPECT_FALSE(Active("mg_MenuButtonsHandler"));
}

// A first run shows the 50 coins of the first-run wallet on the goat page,
// not the 0 that the store held before the defaults went in.
TEST_F(MenuTest, TheGoatPageShowsTheFirstRunWallet) {
  ASSERT_FALSE(prefs().HasKey("TotalScoreInGame"));
  LoadMenu();
  Seconds(2.0);
  EXPECT_EQ(Wallet(), 50);
  EXPECT_EQ(engine.FindIncludingInactive("mg_GoatAvaliablePoints")->GetComponent<eng::ScreenText>()->text,
            "50");
}

// The "<" arrow is switched off for goat 1 when the page comes in; stepping
// to goats 2 to 5 shows it opaque (and ">" likewise back from goat 5).
TEST_F(MenuTest, ThePrevArrowShowsForGoatsTwoToFive) {
  LoadMenu();
  Seconds(3.0);
  auto alpha = [&](const char* name) {
    return engine.FindIncludingInactive(name)->GetComponent<eng::ScreenTexture>()->color.w;
  };
  EXPECT_FALSE(Active("mg_PrevButton"));
  for (int goat = 2; goat <= 5; ++goat) {
    Tap("mg_NextButton");
    Seconds(2.5);
    ASSERT_EQ(menu->mi_SelectedGoatID, goat);
    EXPECT_TRUE(Active("mg_PrevButton")) << "goat " << goat;
    EXPECT_GE(alpha("mg_PrevButton"), 0.5f) << "goat " << goat << ": the arrow is transparent";
    EXPECT_TRUE(engine.FindIncludingInactive("mg_PrevButton")->GetComponent<eng::ScreenTexture>()->enabled());
  }
  EXPECT_FALSE(Active("mg_NextButton"));
  Tap("mg_PrevButton");
  Seconds(2.5);
  EXPECT_TRUE(Active("mg_NextButton"));
  EXPECT_GE(alpha("mg_NextButton"), 0.5f);
}

}  // namespace
