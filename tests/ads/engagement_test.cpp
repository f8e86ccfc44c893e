// The engagement pop-ups in the start scene as the game builds it: the
// level-complete gate (rate, else share), the rate check with a callback,
// the rate, share, coin and social pop-ups, and their coin rewards, which
// reach the wallet once per save for each kind.
#include <optional>

#include "AdsFixture.h"
#include "engine/platform/LinkOpener.h"
#include "game/ads/StoreLink.h"
#include "game/ads/popups/CoinsClaimPopHandler.h"
#include "game/ads/popups/FBLikeHandler.h"
#include "game/ads/popups/FBLikeNewHandler.h"
#include "game/ads/popups/FBShareHandler.h"
#include "game/ads/popups/InstagramFollowHandler.h"
#include "game/ads/popups/ShowAchHandler.h"
#include "game/ads/popups/ShowLBHandler.h"
#include "game/ads/popups/TwitterFollowHandler.h"
#include "game/ads/popups/YoutubeSubscribeHandler.h"
#include "game/ads/popups/RateBtnHandler.h"
#include "game/ads/popups/RatePopHandler.h"
#include "game/ads/popups/SharePopHandler.h"
#include "game/ads/popups/SocialBtnsController.h"

namespace ads_test {
namespace {

class Engagement : public AdsTest {
 protected:
  void SetUp() override {
    AcceptedBefore();
    Http();  // online, nothing served: the built-in configuration
    Launch();
    Step(2);
  }
  game::RatePopHandler& Rate() { return *game::RatePopHandler::instance.get(); }
  game::SharePopHandler& Share() { return *game::SharePopHandler::instance.get(); }
  game::CoinsClaimPopHandler& Coins() { return *game::CoinsClaimPopHandler::instance.get(); }
  game::SocialBtnsController& Social() { return *game::SocialBtnsController::instance.get(); }
  std::string TextOf(const eng::Ref<eng::GameObject>& o) { return o->GetComponent<eng::Text>()->text; }
  int Wallet() { return prefs().GetInt("TotalScoreInGame"); }
  const std::vector<std::string>& Opened() { return eng::LinkOpener::Of(engine).opened(); }
};

struct Gate {
  const char* name;
  std::vector<int> rateLevels, shareLevels;
  int level;
  bool online = true;
  int appReview = 0;
  bool rated = false, shared = false;
  enum class Opens { None, Rate, Share } opens;
};

class EngagementGate : public Engagement, public ::testing::WithParamInterface<Gate> {};

TEST_P(EngagementGate, TheLevelCompleteHookOpensThePopUpOneSecondLater) {
  const Gate& g = GetParam();
  Ads().RatingPopInLevels = g.rateLevels;
  Ads().SharingPopInLevels = g.shareLevels;
  Ads().IsAppReviewOn = g.appReview;
  if (g.rated) prefs().SetString("IsRated", "true");
  if (g.shared) prefs().SetString("IsFBShared", "true");
  if (!g.online) Http().SetReachableOverride(false);

  Ads().RunActions(game::AdManager::PageType::LC, g.level, 0);
  EXPECT_EQ(Ads().isPopUpOpened, g.opens != Gate::Opens::None);
  Seconds(0.9);
  EXPECT_FALSE(Rate().showing());
  EXPECT_FALSE(Share().showing());
  Seconds(0.2);
  EXPECT_EQ(Rate().showing(), g.opens == Gate::Opens::Rate);
  EXPECT_EQ(Share().showing(), g.opens == Gate::Opens::Share);
}

using O = Gate::Opens;
INSTANTIATE_TEST_SUITE_P(
    Table, EngagementGate,
    ::testing::Values(Gate{"rate_after_a_listed_level", {3}, {3}, 3, true, 0, false, false, O::Rate},
                      Gate{"no_pop_up_after_an_unlisted_level", {3}, {3}, 2, true, 0, false, false, O::None},
                      Gate{"review_switch_on_offers_the_share", {3}, {3}, 3, true, 1, false, false, O::Share},
                      Gate{"review_switch_on_and_no_share_level", {3}, {}, 3, true, 1, false, false, O::None},
                      Gate{"rated_already_offers_the_share", {3}, {3}, 3, true, 0, true, false, O::Share},
                      Gate{"rated_and_shared_nothing", {3}, {3}, 3, true, 0, true, true, O::None},
                      Gate{"offline_nothing", {3}, {3}, 3, false, 0, false, false, O::None},
                      Gate{"the_level_zero_of_the_hook", {0}, {}, 0, true, 0, false, false, O::Rate}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Engagement, TheRatePopUpRefusesToOpenWhileTheReviewSwitchIsOn) {
  Ads().IsAppReviewOn = 1;
  Ads().ShowRatePopUp();
  EXPECT_FALSE(Rate().showing());
  EXPECT_TRUE(Logged("-------- RatePop reviewonoff=1"));
}

TEST_F(Engagement, StarsLightUpToThePressAndChooseTheButton) {
  Ads().RateDesc = "Five stars?";
  Ads().ShowRatePopUp();
  ASSERT_TRUE(Rate().showing());
  EXPECT_EQ(TextOf(Rate().Desc), "Five stars?");
  EXPECT_FALSE(Rate().RateBtn->activeSelf());
  EXPECT_FALSE(Rate().ThankYouBtn->activeSelf());
  Seconds(0.5);  // the entrance
  Tap("RateStar5");
  for (const auto& star : Rate().FillStars) EXPECT_TRUE(star->activeSelf());
  EXPECT_TRUE(Rate().RateBtn->activeSelf());
  Tap("RateStar2");
  int lit = 0;
  for (const auto& star : Rate().FillStars) lit += star->activeSelf() ? 1 : 0;
  EXPECT_EQ(lit, 2);
  EXPECT_TRUE(Rate().FillStars[0]->activeSelf());
  EXPECT_TRUE(Rate().FillStars[1]->activeSelf());
  EXPECT_FALSE(Rate().RateBtn->activeSelf());
  EXPECT_TRUE(Rate().ThankYouBtn->activeSelf());
}

TEST_F(Engagement, RatingOpensTheStorePageAndTheCoinPopUpTwoSecondsLater) {
  Ads().RateCoins = 100;
  const int before = Wallet();
  Ads().ShowRatePopUp();
  Seconds(0.5);
  Tap("RateStar4");
  Tap("RateBtn");
  EXPECT_FALSE(Rate().showing());
  EXPECT_EQ(prefs().GetString("IsRated"), "true");
  ASSERT_FALSE(Opened().empty());
  EXPECT_EQ(Opened().back(), "market://details?id=com.kestrune.goatsimulator");
  Seconds(1.8);
  EXPECT_FALSE(Coins().showing());
  Seconds(0.4);
  ASSERT_TRUE(Coins().showing());
  EXPECT_EQ(TextOf(Coins().Desc), "Thank you for Rating!");
  EXPECT_EQ(TextOf(Coins().RewardDesc), "Your reward 100 Coins");
  EXPECT_EQ(Wallet(), before + 100);
}

TEST_F(Engagement, ThePendingRateCallbackRunsOnceWhenThePopUpCloses) {
  int calls = 0;
  Ads().RatingPopInLevels = {4};
  Ads().ShowRatePopWithCallback(4, [&calls] { ++calls; });
  EXPECT_TRUE(Logged("---- Check And Display RatePopup Lvno=4"));
  EXPECT_EQ(calls, 0);
  Seconds(1.1);
  ASSERT_TRUE(Rate().showing());
  Seconds(0.5);
  Tap("RateStar1");
  Tap("ThankYouBtn");
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Ads().RateSuccessEvent);
  Ads().RatePopupCheckDone();
  EXPECT_EQ(calls, 1);
}

TEST_F(Engagement, ARateCheckThatOpensNothingCallsTheCallbackAtOnce) {
  int calls = 0;
  prefs().SetString("IsRated", "true");
  Ads().RatingPopInLevels = {4};
  Ads().ShowRatePopWithCallback(4, [&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  Seconds(1.5);
  EXPECT_FALSE(Rate().showing());
  EXPECT_EQ(calls, 1);
}

TEST_F(Engagement, RateSubscribersHearTheThankYouAndTheRateButtonStaysOff) {
  // A page's rate button, subscribed while enabled.
  eng::GameObject* b = engine.CreateObject("PageRateBtn");
  auto* button = b->AddComponent<eng::Button>();
  b->AddComponent<game::RateBtnHandler>();
  Step();
  ASSERT_TRUE(button->interactable);
  button->onClick.Invoke();
  Seconds(0.5);
  ASSERT_TRUE(Rate().showing());
  Tap("RateStar2");
  Tap("ThankYouBtn");
  EXPECT_FALSE(button->interactable);
  engine.Destroy(b);
  Step();
  EXPECT_TRUE(game::RatePopHandler::RateSuccessCallBack.empty());
  // A player who has rated: the button of a later page starts off.
  eng::GameObject* later = engine.CreateObject("LaterRateBtn");
  auto* laterButton = later->AddComponent<eng::Button>();
  later->AddComponent<game::RateBtnHandler>();
  Step();
  EXPECT_FALSE(laterButton->interactable);
  engine.Destroy(later);
  Step();
}

TEST_F(Engagement, SharingMarksTheGameSharedAndItsCloseButtonComesLate) {
  Ads().ShareCoins = 30;
  const int before = Wallet();
  Ads().ShowSharePopUp();
  ASSERT_TRUE(Share().showing());
  Seconds(1.0);
  EXPECT_LT(Share().CloseBtn->transform().localScale().x, 0.01f);
  Seconds(2.5);
  EXPECT_NEAR(Share().CloseBtn->transform().localScale().x, 1.0f, 0.05f);
  Tap("ShareBtn");
  EXPECT_FALSE(Share().showing());
  EXPECT_EQ(prefs().GetString("IsFBShared"), "true");
  EXPECT_TRUE(Logged("------ plug-in FBShare " + Ads().ShareUrl));
  Seconds(2.1);
  ASSERT_TRUE(Coins().showing());
  EXPECT_EQ(TextOf(Coins().Desc), "Thank you for Sharing!");
  EXPECT_EQ(Wallet(), before + 30);
}

// Each kind of pop-up reward reaches the wallet once per save, however often
// the pop-up is opened again; the coin pop-up still thanks every time.
TEST_F(Engagement, CoinsArePaidOncePerSaveForEachKind) {
  Ads().RateCoins = 100;
  Ads().ShareCoins = 30;
  const int before = Wallet();
  for (int round = 0; round < 3; ++round) {
    Ads().ShowRatePopUp();
    Seconds(0.5);
    Tap("RateStar5");
    Tap("RateBtn");
    Ads().ShowSharePopUp();
    Seconds(0.5);
    Tap("ShareBtn");
    Ads().FBLike(20);
    Ads().YoutubeSubscribe(20);
    Seconds(2.5);
    EXPECT_TRUE(Coins().showing()) << "round " << round;
    Coins().Close();
  }
  EXPECT_EQ(Wallet(), before + 100 + 30 + 20 + 20);
  // The same save in a later launch: still paid.
  EXPECT_FALSE(Ads().PayOnce("RateCoinsPaid", 100));
  EXPECT_EQ(Wallet(), before + 170);
}

TEST_F(Engagement, TheCoinPopUpsVideoOfferPaysWhenRewarded) {
  Ads().RewardToWatchAnotherVideo = 50;
  Ads().RotationVideoAdsList = {2};
  Ads().SetInitialAdIndex(false);
  game::RewardCallbacksHandler::instance->AddCoins(10, game::AdManager::RewardDescType::WatchVideo,
                                                   game::AdManager::RewardType::Coins);
  ASSERT_TRUE(Coins().showing());
  EXPECT_EQ(TextOf(Coins().Desc), "Thank you for Watching!");
  const int before = Wallet();
  Coins().WatchVideoClick();
  Ads().VideoWatchedSuccessfully(true);
  EXPECT_EQ(Wallet(), before + 50);
  EXPECT_TRUE(Logged("toast: 50 coins added successfully"));
  EXPECT_FALSE(Coins().showing());
  // Skipped: nothing.
  game::RewardCallbacksHandler::instance->AddCoins(10, game::AdManager::RewardDescType::Other,
                                                   game::AdManager::RewardType::Coins);
  EXPECT_EQ(TextOf(Coins().Desc), "");
  Coins().WatchVideoClick();
  Ads().VideoWatchedSuccessfully(false);
  EXPECT_EQ(Wallet(), before + 50);
  EXPECT_TRUE(Coins().showing());
}

struct SocialCase {
  const char* name;
  std::optional<int> stored;       // "ScocialBtnType"
  std::vector<const char*> used;   // networks used before
  const char* shows;               // the button showing, or "" for none
  std::optional<int> storedAfter;  // nullopt: key still missing
};

class SocialOffer : public Engagement, public ::testing::WithParamInterface<SocialCase> {};

TEST_P(SocialOffer, OneButtonOffersTheNextUnusedNetwork) {
  const SocialCase& c = GetParam();
  if (c.stored) prefs().SetInt("ScocialBtnType", *c.stored);
  for (const char* key : c.used) prefs().SetString(key, "true");
  Ads().ShowSocialBtns();
  ASSERT_TRUE(Social().showing());
  const std::pair<const char*, eng::Ref<eng::GameObject>> buttons[] = {{"Facebook", Social().FacebookBtn},
                                                                       {"Youtube", Social().YoutubeBtn},
                                                                       {"Twitter", Social().TwitterBtn},
                                                                       {"Instagram", Social().InstagramBtn}};
  for (const auto& [name, b] : buttons) EXPECT_EQ(b->activeSelf(), std::string(name) == c.shows) << name;
  EXPECT_EQ(Social().IsFoundPossibility, std::string(c.shows) != "");
  if (c.storedAfter)
    EXPECT_EQ(prefs().GetInt("ScocialBtnType", -99), *c.storedAfter);
  else
    EXPECT_FALSE(prefs().HasKey("ScocialBtnType"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SocialOffer,
    ::testing::Values(SocialCase{"fresh_save_offers_facebook", std::nullopt, {}, "Facebook", 1},
                      SocialCase{"twitter_used_goes_on_to_instagram", 2, {"TwitterUsed"}, "Instagram", 4},
                      SocialCase{"after_instagram_starts_again", 4, {}, "Facebook", 1},
                      SocialCase{"all_used_shows_nothing_and_keeps_the_key",
                                 std::nullopt,
                                 {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"},
                                 "",
                                 std::nullopt},
                      // A stored value out of the enum's range is logged and ignored.
                      SocialCase{"far_out_of_range_starts_at_facebook", -2000000000, {}, "Facebook", 1},
                      SocialCase{"large_value_with_facebook_used", 77, {"FacebookUsed"}, "Youtube", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Engagement, ASocialButtonOpensItsPageOnceAndMovesTheOfferOn) {
  const int before = Wallet();
  Ads().ShowSocialBtns();
  Seconds(0.2);
  Tap("FacebookBtn");
  EXPECT_EQ(prefs().GetString("FacebookUsed"), "true");
  ASSERT_FALSE(Opened().empty());
  EXPECT_EQ(Opened().back(), Ads().FacebookPageUrl);
  EXPECT_TRUE(Social().YoutubeBtn->activeSelf());
  EXPECT_FALSE(Social().FacebookBtn->activeSelf());
  EXPECT_EQ(Wallet(), before + Social().FBRewardCoins);
}

// The small button components call the ad manager from their own button.
TEST_F(Engagement, EachSmallButtonCallsItsAdManagerOperation) {
  struct Case {
    const char* name;
    std::function<void(eng::GameObject&)> add;
    std::function<bool()> done;
  };
  const auto used = [this](const char* key) {
    return [this, key] { return prefs().GetString(key) == "true"; };
  };
  const int before = Wallet();
  const Case cases[] = {
      {"FBLikeHandler", [](eng::GameObject& o) { o.AddComponent<game::FBLikeHandler>()->RewardCoins = 5; },
       used("FacebookUsed")},
      {"FBShareHandler", [](eng::GameObject& o) { o.AddComponent<game::FBShareHandler>(); },
       [this] { return Logged("------ plug-in FBShare " + Ads().ShareUrl); }},
      {"InstagramFollowHandler", [](eng::GameObject& o) { o.AddComponent<game::InstagramFollowHandler>(); },
       used("InstagramUsed")},
      {"TwitterFollowHandler", [](eng::GameObject& o) { o.AddComponent<game::TwitterFollowHandler>(); },
       used("TwitterUsed")},
      {"YoutubeSubscribeHandler", [](eng::GameObject& o) { o.AddComponent<game::YoutubeSubscribeHandler>(); },
       used("YoutubeUsed")},
      {"ShowAchHandler", [](eng::GameObject& o) { o.AddComponent<game::ShowAchHandler>(); },
       [this] { return Logged("------ ShowAchHandler click"); }},
      {"ShowLBHandler", [](eng::GameObject& o) { o.AddComponent<game::ShowLBHandler>(); },
       [this] { return Logged("------ ShowLBHandler click"); }},
  };
  for (const Case& c : cases) {
    eng::GameObject* o = engine.CreateObject(std::string("Btn") + c.name);
    auto* button = o->AddComponent<eng::Button>();
    c.add(*o);
    Step();
    EXPECT_FALSE(c.done()) << c.name;
    button->onClick.Invoke();
    EXPECT_TRUE(c.done()) << c.name;
  }
  EXPECT_EQ(Wallet(), before + 5);  // the like's reward
  // The social page's like: the event marker, then the share.
  eng::GameObject* o = engine.CreateObject("LikeNew");
  o->AddComponent<game::FBLikeNewHandler>()->LikeBtnClick();
  EXPECT_EQ(prefs().GetInt("FBlikeEvent"), 1);
}

// Outside input names a store page only as a package name.
TEST(StoreLink, OnlyPackageNamesOpenAStorePage) {
  eng::Engine engine;
  struct Case {
    const char* id;
    bool opens;
  } cases[] = {{"com.kestrune.goatrun", true},    {"Game_2.x", true},       {"", false},
               {"com.game&referrer=evil", false}, {"com.game/../x", false}, {"com.game id", false},
               {"javascript:alert(1)", false},    {"com.game\n", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(game::IsPackageName(c.id), c.opens) << c.id;
    EXPECT_EQ(game::OpenStorePage(engine, c.id), c.opens) << c.id;
  }
  EXPECT_EQ(
      eng::LinkOpener::Of(engine).opened(),
      (std::vector<std::string>{"market://details?id=com.kestrune.goatrun", "market://details?id=Game_2.x"}));
  EXPECT_EQ(game::IsPackageName(std::string(256, 'a')), false);
}

}  // namespace
}  // namespace ads_test
