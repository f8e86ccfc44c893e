// Mediation over the simulated networks: the fallback chains, the one
// load-failure retry, the busy flags, each network's reward outcome, the
// rewarded callbacks and the relay, the banners, and the plan's format.
#include "AdsFixture.h"
#include "engine/platform/WebViewPlugin.h"

namespace ads_test {
namespace {

using eng::AdKind;
using eng::AdNetwork;

class Mediation : public AdsTest {
 protected:
  eng::AdPlan plan;

  void Start(const std::string& planText = "") {
    const eng::AdPlan::Parsed parsed = eng::AdPlan::Parse(planText);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    Nets().SetPlan(parsed.plan);
    Http().SetReachable(true);
    AcceptedBefore();
    LaunchInto("GoatSelectionScene");
    Step();
  }
  // Loads what the rotations name (the hook's preloads) and lets them answer.
  void Preload(std::vector<int> interstitials, std::vector<int> rewarded, int fbOn = 1) {
    All().IsFBAdsOn = fbOn;
    Ads().RotationAdsList = std::move(interstitials);
    Ads().RotationVideoAdsList = std::move(rewarded);
    Ads().SetInitialAdIndex(true);
    Ads().RequestAdWithDelay();
    Ads().RequestRewardVideo();
    Seconds(1.0);
  }
  // The outcomes the callbacks received.
  std::vector<bool> outcomes;
  game::AdManager::RewardVideoCallback Record() {
    return [this](bool r) { outcomes.push_back(r); };
  }
  void UntilClosed() {
    StepUntil([&] { return !Nets().showing(); }, 20.0);
  }
  const eng::adnet::AdObject* Showing() { return Nets().showing(); }
};

TEST_F(Mediation, InterstitialChains) {
  struct Case {
    const char* name;
    const char* plan;
    std::vector<int> rotation;  // the first entry is shown
    bool fbLoaded;              // Audience Network preloaded too
    int shown;                  // -1 nothing, else the network that shows
  };
  const Case cases[] = {
      {"AdMob loaded", "", {2}, false, static_cast<int>(AdNetwork::AdMob)},
      {"AdMob empty: the third network",
       "admob interstitial fill=no",
       {2, 3},
       true,
       static_cast<int>(AdNetwork::Unity)},
      {"AdMob empty, the third listed but not ready: nothing, Audience Network untried",
       "admob interstitial fill=no\nunity * fill=no",
       {2, 3},
       true,
       -1},
      {"AdMob empty, no third network: Audience Network",
       "admob interstitial fill=no",
       {2},
       true,
       static_cast<int>(AdNetwork::Audience)},
      {"Audience Network loaded", "", {4, 2}, true, static_cast<int>(AdNetwork::Audience)},
      {"Audience Network empty: AdMob",
       "audience interstitial fill=no",
       {4, 2},
       false,
       static_cast<int>(AdNetwork::AdMob)},
      {"the third network ready", "", {3}, false, static_cast<int>(AdNetwork::Unity)},
      {"promotional video missing: AdMob", "", {5, 2}, false, static_cast<int>(AdNetwork::AdMob)},
      {"code 1: nothing", "", {1, 2}, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Engine e;
    game::SetWorld(&e);
    e.scenes().Register("StartScene", scenes::loading::BuildStartScene);
    e.scenes().Register("GoatSelectionScene", [](eng::Engine&) {});
    const eng::AdPlan::Parsed parsed = eng::AdPlan::Parse(c.plan);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    eng::AdNetworks::Of(e).SetPlan(parsed.plan);
    e.AddService<eng::FakeHttpService>().SetReachable(true);
    e.prefs().SetString("IsGotWelcomeGift", "true");
    e.prefs().SetInt("SessionCount", 4);  // past the first launch's first minute
    game::AdSettings::Of(e).directScene = "GoatSelectionScene";
    ASSERT_TRUE(e.LoadSceneNow("StartScene"));
    ASSERT_TRUE(e.LoadSceneNow("GoatSelectionScene"));
    e.Step(kDt);
    game::AdManager& ads = *game::AdManager::instance.get();
    game::AllAdsHandler& all = *game::AllAdsHandler::instance.get();
    all.IsFBAdsOn = 1;
    ads.RotationAdsList = c.rotation;
    ads.SetInitialAdIndex(true);
    ads.RequestAdWithDelay();
    all.RequestAdmobInterstitial();  // what the rotation's later entries would have preloaded
    if (c.fbLoaded) game::FacebookAdHandler::instance.get()->LoadFBInterstitial();
    for (int i = 0; i < 64; ++i) e.Step(kDt);
    ads.ShowAd();
    e.Step(kDt);
    const eng::adnet::AdObject* ad = eng::AdNetworks::Of(e).showing();
    if (c.shown < 0) {
      EXPECT_EQ(ad, nullptr);
    } else {
      ASSERT_NE(ad, nullptr);
      EXPECT_EQ(static_cast<int>(ad->network()), c.shown);
      EXPECT_EQ(ad->kind(), AdKind::Interstitial);
    }
    EXPECT_EQ(ads.AdIndexAtRAdsList, c.rotation.size() > 1 ? 1 : 0);  // the rotation moved on
    game::SetWorld(&engine);
  }
}

TEST_F(Mediation, AFailedInterstitialLoadTriesOneOtherNetworkOncePerPreload) {
  Start("admob interstitial fill=no\naudience interstitial fill=no");
  All().IsFBAdsOn = 1;
  Ads().RotationAdsList = {2, 4};
  Ads().SetInitialAdIndex(true);
  Ads().RequestAdWithDelay();
  Seconds(2.0);
  EXPECT_EQ(engine.log().Count("---- LoadFBInterstitial"), 1u);
  EXPECT_TRUE(LoggedPart("FBInterstitial ad failed to load with error: No fill"));
  EXPECT_EQ(engine.log().Count("------ RequestAdmobInterstitial"), 1u);  // no way back to AdMob
  // The next preload arms the retry again.
  Ads().RequestAdWithDelay();
  Seconds(2.0);
  EXPECT_EQ(engine.log().Count("---- LoadFBInterstitial"), 2u);
}

TEST_F(Mediation, TheMarkersOfShownAds) {
  Start();
  Preload({2}, {2});
  prefs().SetInt("SessionCount", 4);
  Ads().ShowAd();
  UntilClosed();
  EXPECT_EQ(prefs().GetInt("Admob_Normal_"), 1);  // no page name yet
  Ads().ShowRewardVideoWithCallback(Record());
  Step();
  EXPECT_EQ(prefs().GetInt("Admob_Reward"), 1);
}

// What each network reports when its video ends early or plays to its end.
TEST_F(Mediation, EachNetworksRewardOutcome) {
  struct Case {
    const char* name;
    int code;
    const char* plan;
    bool dismissEarly;  // the player closes or skips it halfway
    bool rewarded;
  };
  const Case cases[] = {
      {"AdMob to its end", 2, "", false, true},
      {"AdMob closed before its reward", 2, "", true, false},
      {"AdMob skipped by plan", 2, "admob rewarded outcome=skip", false, false},
      {"third network finished", 3, "", false, true},
      {"third network skipped", 3, "unity rewarded outcome=skip", false, false},
      {"Audience Network to its end", 4, "", false, true},
      {"Audience Network closed early pays nothing", 4, "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Engine e;
    game::SetWorld(&e);
    e.scenes().Register("StartScene", scenes::loading::BuildStartScene);
    e.scenes().Register("GoatSelectionScene", [](eng::Engine&) {});
    eng::AdNetworks::Of(e).SetPlan(eng::AdPlan::Parse(c.plan).plan);
    e.AddService<eng::FakeHttpService>().SetReachable(true);
    e.prefs().SetString("IsGotWelcomeGift", "true");
    game::AdSettings::Of(e).directScene = "GoatSelectionScene";
    ASSERT_TRUE(e.LoadSceneNow("StartScene"));
    ASSERT_TRUE(e.LoadSceneNow("GoatSelectionScene"));
    e.Step(kDt);
    game::AdManager& ads = *game::AdManager::instance.get();
    game::AllAdsHandler& all = *game::AllAdsHandler::instance.get();
    all.IsFBAdsOn = 1;
    ads.RotationVideoAdsList = {c.code};
    ads.SetInitialAdIndex(true);
    ads.RequestRewardVideo();
    for (int i = 0; i < 64; ++i) e.Step(kDt);
    std::vector<bool> got;
    ads.ShowRewardVideoWithCallback([&got](bool r) { got.push_back(r); });
    e.Step(kDt);
    eng::AdNetworks& nets = eng::AdNetworks::Of(e);
    ASSERT_NE(nets.showing(), nullptr);
    EXPECT_TRUE(all.IsRewardVideoRequested);
    const double started = e.time().realtimeSinceStartup();
    while (nets.showing() && e.time().realtimeSinceStartup() < started + 20) {
      if (c.dismissEarly && e.time().realtimeSinceStartup() > started + 1.0) nets.Dismiss();
      e.Step(kDt);
    }
    e.Step(kDt);
    EXPECT_EQ(got, std::vector<bool>{c.rewarded});
    EXPECT_FALSE(all.IsRewardVideoRequested);
    EXPECT_FALSE(ads.RewardSuccessEvent);
    game::SetWorld(&engine);
  }
}

TEST_F(Mediation, TheRewardedRotationOneTwoThree) {
  Start();
  Preload({1}, {1, 2, 3});
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    Ads().ShowRewardVideoWithCallback(Record());
    Step();
    const eng::adnet::AdObject* ad = Showing();
    shown.push_back(ad ? eng::AdNetworkName(ad->network()) : "none");
    UntilClosed();
    Seconds(1.0);  // the next AdMob video loads
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"none", "admob", "unity", "none"}));
  EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
}

TEST_F(Mediation, NothingReadyEndsInTheToastAndNoCallback) {
  Start("* rewarded fill=no");
  Preload({1}, {2, 4});
  Ads().ShowRewardVideoWithCallback(Record());
  Seconds(0.5);
  EXPECT_TRUE(Logged("toast: --------- Video not ready to display"));
  EXPECT_TRUE(outcomes.empty());
  EXPECT_TRUE(static_cast<bool>(Ads().RewardSuccessEvent));  // pending until a video ends
  // The failed AdMob load was tried once more, not again.
  EXPECT_EQ(engine.log().Count("---- Request Admob Reward based video"), 2u);
}

// While a video shows, a second request neither starts another video nor
// takes the running video's outcome from the first page.
TEST_F(Mediation, ASecondRequestWhileAVideoShowsKeepsTheFirstCallback) {
  Start();
  Preload({1}, {2, 2});
  std::vector<bool> first, second;
  Ads().ShowRewardVideoWithCallback([&](bool r) { first.push_back(r); });
  Step();
  ASSERT_NE(Showing(), nullptr);
  // The game's frames are paused under the video; a page asks all the same.
  Ads().ShowRewardVideoWithCallback([&](bool r) { second.push_back(r); });
  EXPECT_TRUE(Logged("-------- ShowAdmobRewardBasedVideo is returning ISRewardVideoRequested true"));
  EXPECT_FALSE(Logged("toast: --------- Video not ready to display"));
  UntilClosed();
  Step();
  EXPECT_EQ(first, std::vector<bool>{true});
  EXPECT_TRUE(second.empty());
  EXPECT_FALSE(Ads().RewardSuccessEvent);
}

TEST_F(Mediation, ACallbackRunsOnceAndOneItStoresWaitsForTheNextVideo) {
  Start();
  Preload({1}, {2});
  int calls = 0;
  std::vector<bool> later;
  Ads().ShowRewardVideoWithCallback([&](bool) {
    ++calls;
    Ads().RewardSuccessEvent = [&](bool r) { later.push_back(r); };
  });
  Step();
  UntilClosed();
  Step();
  EXPECT_EQ(calls, 1);
  Ads().VideoWatchedSuccessfully(true);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(later, std::vector<bool>{true});
}

TEST_F(Mediation, TheRelayOpensTheCoinPopUpOnlyForACoinReward) {
  Start();
  Ads().VideoRewardCoins = 250;
  Ads().VideoWatchedSuccessfully(true);  // the starting type WelcomeGift: nothing
  EXPECT_FALSE(LoggedPart("CoinsClaimPopHandler Open"));
  Ads().VideoRewardType = game::AdManager::RewardType::Coins;
  Ads().VideoWatchedSuccessfully(false);
  EXPECT_FALSE(LoggedPart("CoinsClaimPopHandler Open"));
  Ads().VideoWatchedSuccessfully(true);
  EXPECT_TRUE(Logged("------ Give coins as reward"));
  EXPECT_TRUE(LoggedPart("CoinsClaimPopHandler Open coins=250"));
}

TEST_F(Mediation, AFullScreenAdPausesTheGamesFrames) {
  Start();
  Preload({2}, {1});
  prefs().SetInt("SessionCount", 4);
  const double gameTime = now();
  const long frames = engine.time().frameCount();
  Ads().ShowAd();
  Step();
  ASSERT_NE(Showing(), nullptr);
  const double covered = now();
  Seconds(1.0);
  EXPECT_EQ(now(), covered);  // the game clock stands while the ad covers the game
  EXPECT_TRUE(Nets().Dismiss());
  Step();
  EXPECT_GT(now(), covered);
  EXPECT_GT(engine.time().frameCount(), frames);
  EXPECT_GE(covered, gameTime);
}

TEST_F(Mediation, TheBackKeyClosesAFullScreenAd) {
  Start();
  Preload({2}, {1});
  prefs().SetInt("SessionCount", 4);
  Ads().ShowAd();
  Step();
  ASSERT_NE(Showing(), nullptr);
  eng::InputEvent back{};
  back.type = eng::InputEvent::Type::KeyDown;
  back.name = "Escape";
  engine.input().Push(back);
  Step();
  EXPECT_EQ(Showing(), nullptr);
  EXPECT_TRUE(Logged("------ Admob HandleOnAdClosed"));
}

// ----------------------------------------------------------------- banners --

TEST_F(Mediation, BannersSwapAndADelayedShowIsNotCancelled) {
  Start();
  game::bannerAd& b = *game::bannerAd::instance.get();
  Seconds(1.0);
  ASSERT_TRUE(b.adBanner && b.adMediumBanner);
  EXPECT_TRUE(b.adBanner->loaded());
  EXPECT_FALSE(b.adBanner->visible());
  EXPECT_FALSE(b.adMediumBanner->visible());
  EXPECT_EQ(b.adBanner->width(), 320);
  EXPECT_EQ(b.adMediumBanner->height(), 250);

  b.showBanner();
  Seconds(0.1);
  EXPECT_FALSE(b.adBanner->visible());  // 0.2 s later
  Seconds(0.15);
  EXPECT_TRUE(b.adBanner->visible());
  b.showMediumBanner();
  EXPECT_TRUE(b.adMediumBanner->visible());
  EXPECT_FALSE(b.adBanner->visible());

  // The pause page within 0.2 s of a level start: both end up visible.
  b.showBanner();
  Seconds(0.05);
  b.showMediumBanner();
  Seconds(0.3);
  EXPECT_TRUE(b.adBanner->visible());
  EXPECT_TRUE(b.adMediumBanner->visible());

  // With the game stopped the delayed show waits.
  b.showMediumBanner();
  engine.time().timeScale = 0.0f;
  b.showBanner();
  Seconds(1.0);
  EXPECT_FALSE(b.adBanner->visible());
  engine.time().timeScale = 1.0f;
  Seconds(0.25);
  EXPECT_TRUE(b.adBanner->visible());
}

TEST_F(Mediation, ABannerWithoutFillShowsNothing) {
  Start("admob banner fill=no");
  game::bannerAd& b = *game::bannerAd::instance.get();
  b.showMediumBanner();
  Seconds(1.0);
  EXPECT_TRUE(b.adMediumBanner->visible());
  EXPECT_FALSE(b.adMediumBanner->loaded());
  EXPECT_TRUE(Nets().OverlayItems(1280, 800).empty());
}

// The plug-in's web view covers the game's page, banners and all: the banner
// stays shown and loaded under it but is not drawn over the page's address
// bar, and comes back when the view is hidden.
TEST_F(Mediation, TheWebViewPageCoversTheBanner) {
  Start();
  game::bannerAd& b = *game::bannerAd::instance.get();
  b.showBanner();
  Seconds(1.0);
  ASSERT_TRUE(b.adBanner->visible() && b.adBanner->loaded());
  const auto banners = [&] {
    int n = 0;
    for (const eng::DrawItem& d : Nets().OverlayItems(1280, 800)) n += d.name == "AdBanner";
    return n;
  };
  EXPECT_EQ(banners(), 1);
  eng::WebViewPlugin& web = eng::WebViewPlugin::Of(engine);
  ASSERT_TRUE(web.CallStatic(eng::WebViewPlugin::kClass, "showExitView", {"https://games.test/exit", "app"}));
  EXPECT_EQ(banners(), 0);
  EXPECT_TRUE(b.adBanner->visible());
  ASSERT_TRUE(web.CallStatic(eng::WebViewPlugin::kClass, "hideWebView", {}));
  EXPECT_EQ(banners(), 1);
}

// ------------------------------------------------------------ the ad plan --

TEST(AdPlanText, LinesAndTheirErrors) {
  struct Case {
    const char* text;
    const char* error;  // "" : good
  };
  const Case cases[] = {
      {"", ""},
      {"# only a comment\n\n", ""},
      {"admob interstitial fill=no,yes latency=1.5 # two loads", ""},
      {"* * duration=2", ""},
      {"audience rewarded error=\"No fill here\" outcome=skip", ""},
      {"facebook rewarded fill=no", "line 1: unknown network 'facebook' (admob, unity, audience or *)"},
      {"admob video fill=no", "line 1: unknown ad kind 'video' (interstitial, rewarded, banner or *)"},
      {"\nadmob rewarded fill=maybe", "line 2: fill takes yes or no, comma separated"},
      {"admob rewarded outcome=win", "line 1: outcome takes complete or skip, comma separated"},
      {"admob rewarded latency=-1", "line 1: latency takes seconds from 0 to 3600"},
      {"admob rewarded colour=red", "line 1: unknown key 'colour' (fill, latency, error, outcome, duration)"},
      {"admob rewarded", "line 1: expected NETWORK KIND key=value ..."},
      {"admob rewarded fill", "line 1: 'fill' is not key=value"},
      {"admob rewarded error=\"open", "line 1: a quote is not closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(eng::AdPlan::Parse(c.text).error, c.error);
  }
  const eng::AdPlan p = eng::AdPlan::Parse(
                            "admob interstitial fill=no,yes latency=1.5\n* rewarded duration=2\n"
                            "audience rewarded error=\"No fill here\" outcome=skip")
                            .plan;
  const eng::AdPlanRule& r = p.Rule(AdNetwork::AdMob, AdKind::Interstitial);
  EXPECT_FALSE(r.FillAt(0));
  EXPECT_TRUE(r.FillAt(1));
  EXPECT_TRUE(r.FillAt(7));  // the last entry repeats
  EXPECT_DOUBLE_EQ(r.latency, 1.5);
  EXPECT_DOUBLE_EQ(p.Rule(AdNetwork::Unity, AdKind::Rewarded).DurationOr(AdKind::Rewarded), 2.0);
  EXPECT_EQ(p.Rule(AdNetwork::Audience, AdKind::Rewarded).error, "No fill here");
  EXPECT_FALSE(p.Rule(AdNetwork::Audience, AdKind::Rewarded).CompleteAt(0));
  // Without a rule: fills after 0.5 s, completes.
  const eng::AdPlanRule& d = p.Rule(AdNetwork::Unity, AdKind::Interstitial);
  EXPECT_TRUE(d.FillAt(0));
  EXPECT_DOUBLE_EQ(d.latency, 0.5);
  EXPECT_TRUE(d.CompleteAt(0));
}

}  // namespace
}  // namespace ads_test
