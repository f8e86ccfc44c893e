// The web-view plug-in's seam: each call the game makes (method and
// arguments, in order), each callback it answers, the back-key branches, the
// stand-in's page and toast, and the links a callback may open.
#include "AdsFixture.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/WebViewPlugin.h"
#include "game/ads/webview/WebViewController.h"

namespace ads_test {
namespace {

using Call = eng::WebViewPlugin::Call;

class Plugin : public AdsTest {
 protected:
  void SetUp() override {
    Offline();
    AcceptedBefore();
    LaunchInto("GoatSelectionScene");
    Step();
    Ads().MgLink = "https://games.test/more";
    Ads().ExitLink = "https://games.test/exit";
  }
  eng::WebViewPlugin& P() { return eng::WebViewPlugin::Of(engine); }
  game::WebViewController& Web() { return *game::WebViewController::instance.get(); }
  const Call& Last() { return P().calls().back(); }
  const std::vector<std::string>& Opened() { return eng::LinkOpener::Of(engine).opened(); }
};

TEST_F(Plugin, EachCallNamesItsMethodAndArgumentsInOrder) {
  EXPECT_EQ(P().calls().front(), (Call{"SetToastObj", {}}));  // when the controller starts
  const std::string app = game::AdSettings::Of(engine).appId;
  struct Case {
    const char* what;
    std::function<void(game::WebViewController&)> run;
    std::vector<Call> want;
  };
  const Case cases[] = {
      {"toast",
       [](auto& w) { w.ShowToastMsg("Video not ready to display"); },
       {{"ShowToastMessage", {"Video not ready to display"}}}},
      {"preload",
       [](auto& w) { w.LoadDummyUrls(); },
       {{"LoadDummyExitView", {"https://games.test/exit"}},
        {"LoadDummyMoreGamesView", {"https://games.test/more"}}}},
      {"more games",
       [](auto& w) { w.ShowMoreGames(); },
       {{"showMoreGamesView", {"https://games.test/more", app}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = P().calls().size();
    c.run(Web());
    ASSERT_EQ(P().calls().size(), before + c.want.size());
    for (std::size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(P().calls()[before + i], c.want[i]);
  }
  EXPECT_TRUE(Web().showWebView);
  // The hub's toast goes through the plug-in too.
  Ads().ShowToast("hello");
  EXPECT_EQ(Last(), (Call{"ShowToastMessage", {"hello"}}));
}

// Back with the more-games view up closes it; the next Back opens the exit
// view, the one after closes it; after the plug-in reports its view closed,
// Back opens the exit view again.
TEST_F(Plugin, BackKeyTakesExactlyOneBranchPerPress) {
  const std::string app = game::AdSettings::Of(engine).appId;
  Web().ShowMoreGames();
  const Call hide{"hideWebView", {}}, exitView{"showExitView", {"https://games.test/exit", app}};
  struct Step {
    Call want;
    bool web, exit;
  };
  const Step steps[] = {
      {hide, false, false}, {exitView, false, true}, {hide, false, false}, {exitView, false, true}};
  for (const Step& s : steps) {
    ASSERT_TRUE(P().Deliver("BackPressedAction"));
    EXPECT_EQ(Last(), s.want);
    EXPECT_EQ(Web().showWebView, s.web);
    EXPECT_EQ(Web().showExitView, s.exit);
  }
  ASSERT_TRUE(P().Deliver("unityhideWebView", "x"));
  EXPECT_FALSE(Web().showExitView);
  P().Deliver("BackPressedAction");
  EXPECT_EQ(Last(), exitView);
}

// The device back key reaches BackPressedAction while the game leaves it to
// the plug-in (an exit page is set and a web view is up), and not otherwise.
TEST_F(Plugin, DeviceBackKeyGoesToThePluginWhileAViewShows) {
  Web().ShowMoreGames();
  const std::size_t before = P().calls().size();
  eng::InputEvent down{};
  down.type = eng::InputEvent::Type::KeyDown;
  down.name = "Escape";
  eng::InputEvent up = down;
  up.type = eng::InputEvent::Type::KeyUp;
  engine.input().Push(down);
  engine.input().Push(up);
  Step(2);
  ASSERT_EQ(P().calls().size(), before + 1);
  EXPECT_EQ(Last(), (Call{"hideWebView", {}}));
  EXPECT_FALSE(Web().showWebView);
}

TEST_F(Plugin, UnreadMenuAdFileGivesTheExitViewAnUnsetAddress) {
  Ads().ExitLink.clear();
  Ads().MgLink.clear();
  P().Deliver("BackPressedAction");
  EXPECT_EQ(Last(), (Call{"showExitView", {"", game::AdSettings::Of(engine).appId}}));
  EXPECT_EQ(P().preloadedExit(), "");  // no preload was made
}

// OpenLink opens a store page only for a package name; anything else is
// logged and ignored. Unknown callbacks are logged and dropped.
TEST_F(Plugin, CallbacksAnswerOnlyTheirFourNamesAndOpenOnlyPackages) {
  struct Case {
    const char* method;
    const char* arg;
    const char* opens;  // "" for nothing
  };
  const Case cases[] = {
      {"OpenLink", "com.kestrune.goatsimulator", "market://details?id=com.kestrune.goatsimulator"},
      {"OpenLink", "com.other_game.v2", "market://details?id=com.other_game.v2"},
      {"OpenLink", "com.x&id=evil", ""},
      {"OpenLink", "https://evil.test", ""},
      {"OpenLink", "a b", ""},
      {"OpenLink", "", ""},
      {"openlink", "com.x", ""},  // names are exact
      {"ShowMoreGames", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.arg);
    const std::size_t before = Opened().size();
    P().Deliver(c.method, c.arg);
    if (*c.opens) {
      ASSERT_EQ(Opened().size(), before + 1);
      EXPECT_EQ(Opened().back(), c.opens);
    } else {
      EXPECT_EQ(Opened().size(), before);
    }
  }
  EXPECT_TRUE(LoggedPart("no callback 'openlink': dropped"));
  EXPECT_TRUE(LoggedPart("not a package name: 'com.x&id=evil'"));
  EXPECT_FALSE(Web().showWebView);  // "ShowMoreGames" is no callback
  EXPECT_FALSE(engine.quitRequested());
  P().Deliver("ExitApp", "");
  EXPECT_TRUE(Logged("----------ExitApp---"));
  EXPECT_TRUE(engine.quitRequested());
}

// The stand-in's page: the address over everything and a close control that
// closes the view and tells the game; the toast shows for a few seconds.
TEST_F(Plugin, PageShowsItsAddressAndClosesWithItsControl) {
  Web().ShowMoreGames();
  Step(2);
  ASSERT_TRUE(engine.GetService<eng::DrawList>()->FindElement("WebViewPage"));
  bool addressShown = false;
  for (const eng::DrawItem& d : engine.GetService<eng::DrawList>()->items())
    addressShown = addressShown || d.text == "https://games.test/more";
  EXPECT_TRUE(addressShown);
  Tap("WebViewCloseBtn");
  Step();
  EXPECT_FALSE(P().webView());
  EXPECT_FALSE(Web().showWebView);
  EXPECT_FALSE(engine.GetService<eng::DrawList>()->FindElement("WebViewPage"));

  Ads().ShowToast("Video not ready to display");
  Step(2);
  EXPECT_TRUE(engine.GetService<eng::DrawList>()->FindElement("PluginToast"));
  Seconds(eng::WebViewPlugin::kToastSeconds + 0.1);
  EXPECT_FALSE(engine.GetService<eng::DrawList>()->FindElement("PluginToast"));
}

TEST(WebViewPlugin, CallsIntoAnotherClassOrAnUnknownMethodFail) {
  eng::Engine engine;
  eng::WebViewPlugin& p = eng::WebViewPlugin::Of(engine);
  EXPECT_FALSE(p.CallStatic("com.other.Activity", "hideWebView", {}));
  EXPECT_FALSE(p.CallStatic(eng::WebViewPlugin::kClass, "launchRockets", {}));
  EXPECT_FALSE(p.CallStatic(eng::WebViewPlugin::kClass, "ShowToastMessage", {}));  // wrong arity
  EXPECT_TRUE(p.calls().empty());
  EXPECT_FALSE(p.Deliver("OpenLink", "com.x"));  // nobody listens
}

}  // namespace
}  // namespace ads_test
