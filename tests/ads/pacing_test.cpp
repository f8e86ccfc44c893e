// The page-action hook with the built-in values, the spacing of interstitial
// shows, the first launch's first minute, and the launches without ads.
#include "AdsFixture.h"

namespace ads_test {
namespace {

using PT = game::AdManager::PageType;

class Pacing : public AdsTest {
 protected:
  void SetUp() override {
    Http().SetReachable(true);  // every download fails, but the device counts as online
    AcceptedBefore();
    LaunchInto("GoatSelectionScene");
    Step();
  }
  // Runs the game clock on to `t` seconds.
  void At(double t) {
    while (now() + 1e-9 < t) Step();
  }
  int Shows() { return Nets().shows(eng::AdKind::Interstitial); }
};

// What each live page asks for with the built-in values: [1, 0, 0, 4, 0, 6]
// interstitial slots, a 0.5 s in-level preload, shows at once on the result
// pages and after 0.1 s in the loading scene and on the pause page.
TEST_F(Pacing, TheLivePagesWithTheBuiltInValues) {
  struct Case {
    PT page;
    const char* invoked;  // the delayed call it leaves pending ("" none)
    bool requestsNow;     // RequestAd runs at once
    const char* marker;   // written once ("" none)
  };
  const Case cases[] = {
      {PT::Menu, "Opensessionbasedpopups", false, "MenuEvent"},
      {PT::InGame, "RequestAd", false, "0_Start"},
      {PT::LC, "ShowAd", false, ""},
      {PT::LF, "ShowAd", false, ""},
      {PT::RunShowAd, "ShowAd", false, ""},
      {PT::RunRequestAd, "", true, ""},
      {PT::PauseReset, "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(game::AdManager::PageName(c.page));
    engine.log().Clear();
    Ads().CancelInvoke();
    const std::string pageBefore = Ads().CurrentPageName;
    Ads().RunActions(c.page, 0, 0);
    EXPECT_TRUE(Logged(std::string("----- RunActions pageType=") + game::AdManager::PageName(c.page) +
                       " Currentlevelnumber0::CurrentPageName" + pageBefore));
    if (*c.invoked) {
      EXPECT_TRUE(Ads().IsInvoking(c.invoked));
    }
    EXPECT_EQ(Logged("-------AdManager RequestAd"), c.requestsNow);
    if (*c.marker) {
      EXPECT_EQ(prefs().GetInt(c.marker), 1);
    }
  }
  EXPECT_EQ(Ads().CurrentPageName, "Fail");
  // The menu page with its built-in slots preloads no interstitial.
  engine.log().Clear();
  Ads().RunActions(PT::Menu, 1, 0);
  EXPECT_FALSE(Logged("-------AdManager RequestAd"));
  // Level 10 and beyond write the one event marker instead.
  Ads().RunActions(PT::InGame, 10, 0);
  EXPECT_EQ(prefs().GetInt("StartEvent"), 1);
  EXPECT_FALSE(prefs().HasKey("10_Start"));
}

TEST_F(Pacing, NoInterstitialInTheFirstMinuteOfTheFirstLaunch) {
  At(30.0);
  Ads().ShowAd();
  EXPECT_EQ(Ads().AdIndexAtRAdsList, 0);  // stopped silently
  EXPECT_FALSE(Logged("------- Wait for addelay or Ads Not Activated"));
  At(60.0);
  Ads().ShowAd();
  EXPECT_EQ(Ads().AdIndexAtRAdsList, 1);  // code 1 showed nothing but took its turn
  EXPECT_TRUE(Logged("----------- Ads Not Activated"));
}

TEST_F(Pacing, ShowsAreNinetySecondsApartFromTheLastAttempt) {
  Ads().RotationAdsList = {2};
  Ads().SetInitialAdIndex(false);
  Ads().RequestAd();  // LastAdShownTime is -90 at launch: loads at once
  At(61.0);
  ASSERT_TRUE(All().AdmobInterstitialLoaded());
  Ads().ShowAd();
  EXPECT_EQ(Shows(), 1);
  StepUntil([&] { return !Nets().showing(); }, 10.0);
  EXPECT_NEAR(Ads().LastAdShownTime, 61.0, 0.02);

  // A preload inside the spacing waits half the time that is left.
  engine.log().Clear();
  At(81.0);
  Ads().RequestAd();
  EXPECT_TRUE(Ads().IsInvoking("RequestAdWithDelay"));
  EXPECT_FALSE(LoggedPart("--- Request AdWith Delay"));
  At(81.0 + 35.0 + 0.1);  // (61 + 90 - 81) / 2
  EXPECT_TRUE(LoggedPart("--- Request AdWith Delay"));

  At(150.0);
  Ads().ShowAd();
  EXPECT_TRUE(Logged("------- Wait for addelay or Ads Not Activated"));
  EXPECT_EQ(Shows(), 1);
  At(151.0);
  Ads().ShowAd();
  EXPECT_EQ(Shows(), 2);
}

TEST_F(Pacing, LaunchesBeforeAdsStartFromSessionHaveNoInterstitials) {
  struct Case {
    int session;
    bool ads;
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
    SCOPED_TRACE(c.session);
    prefs().SetInt("SessionCount", c.session);
    Ads().AdsStartFromSession = 3;
    Ads().RotationAdsList = {1, 2};
    Ads().SetInitialAdIndex(false);
    Ads().LastAdShownTime = -90;
    engine.log().Clear();
    Ads().RequestAdWithDelay();
    Ads().ShowAd();  // at 0 s: launch 3 is not held by the first minute
    EXPECT_EQ(Logged("----------- Ads Not Activated"), c.ads);
    EXPECT_EQ(Ads().AdIndexAtRAdsList, c.ads ? 1 : 0);
  }
}

TEST_F(Pacing, OfflineThePreloadDoesNothing) {
  Http().SetReachableOverride(false);
  Ads().RotationAdsList = {2};
  Ads().SetInitialAdIndex(false);
  Ads().RequestAd();
  EXPECT_FALSE(Ads().IsInvoking("RequestAdWithDelay"));
  EXPECT_EQ(All().AdmobInterstitial, nullptr);
}

// A configuration that shortens a rotation list never has the index read past
// its end: it wraps to 0.
TEST_F(Pacing, AnIndexPastAShortenedListWrapsToTheStart) {
  Ads().RotationAdsList = {1, 1, 1, 1};
  Ads().AdIndexAtRAdsList = 3;
  Ads().RotationAdsList = {2};
  EXPECT_EQ(Ads().CurrentInterstitialCode(), 2);
  EXPECT_EQ(Ads().AdIndexAtRAdsList, 0);
  Ads().RotationVideoAdsList = {3};
  Ads().AdIndexAtVideoRAdsList = 5;
  Ads().ShowRewardVideoWithCallback([](bool) {});
  EXPECT_EQ(Ads().AdIndexAtVideoRAdsList, 0);
  EXPECT_TRUE(LoggedPart("ShowThirdNetworkRewardedVideo"));
}

}  // namespace
}  // namespace ads_test
