// The launch: the terms page of the first launch, the waits before build
// position 1, the one load of it per process, the launch counter, the gift's
// claim and the exit confirmation.
#include "AdsFixture.h"

namespace ads_test {
namespace {

TEST_F(AdsTest, FirstLaunchShowsTheTermsPageAndLoadsNothingUntilAccept) {
  Offline();
  Launch();
  Seconds(8.0);
  game::WelcomePageHandler* terms = game::WelcomePageHandler::instance.get();
  ASSERT_NE(terms, nullptr);
  EXPECT_TRUE(terms->showing());
  EXPECT_TRUE(Logged("------Give welcome gift"));
  EXPECT_FALSE(Logged("------OpenMenuScene"));
  EXPECT_EQ(engine.activeSceneName(), "StartScene");
  EXPECT_EQ(Builds("LoadingScene"), 0);

  Tap("AcceptBtn");
  const double accepted = now();
  EXPECT_EQ(prefs().GetString("IsGotWelcomeGift"), "true");
  EXPECT_FALSE(terms->showing());
  ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "LoadingScene"; }, 6.0));
  // Offline: no configuration, no menu-ad image, so the launch waits 4 s.
  EXPECT_NEAR(now() - accepted, 4.0, 0.05);
  EXPECT_TRUE(Ads().IsMenuLoaded);
}

TEST_F(AdsTest, AStoredTermsKeyOfAnyValueSkipsThePage) {
  Offline();
  prefs().SetString("IsGotWelcomeGift", "false");  // only the key's presence counts here
  Launch();
  Step();
  EXPECT_FALSE(game::WelcomePageHandler::instance.get()->showing());
  EXPECT_TRUE(Logged("------OpenMenuScene"));
}

// The configuration read before Accept with no menu ad on the menu page:
// after Accept the wait is 0 s.
TEST_F(AdsTest, AcceptAfterAConfigurationWithoutMenuAdLoadsAtOnce) {
  Serve(CommonXml("", R"(RotationType="2" RotationRewardType="2")",
                  R"(pages="1_0_0_4_0_6" MenuAdInPages="0_0_0_0_0" startFrom="0")"));
  Launch();
  ASSERT_TRUE(StepUntil([&] { return game::XMLLoadHandler::Instance.get()->IsXmlDataLoaded; }, 2.0));
  Seconds(1.0);
  // The terms page was showing: the reader's early menu did not start.
  EXPECT_FALSE(Logged("xml load handler call menuscene medu ad disabled case"));
  EXPECT_EQ(engine.activeSceneName(), "StartScene");
  Tap("AcceptBtn");
  const double accepted = now();
  ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "LoadingScene"; }, 1.0));
  EXPECT_LT(now() - accepted, 0.1);
}

TEST_F(AdsTest, AConfigurationWithTheMenuAdOffLoadsAtOnceAndTheFourSecondWaitLoadsNothing) {
  AcceptedBefore();
  Http().Reply(kGeo, "{}");
  Http().Status(kApp, 404);
  Http().Reply(kCommon,
               CommonXml("", R"(RotationType="2" RotationRewardType="2")",
                         R"(pages="1_0_0_4_0_6" MenuAdInPages="0_0_0_0_0" startFrom="0")"),
               1.0);  // arrives 1 s into the launch's 4-s wait
  Launch();
  ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "LoadingScene"; }, 3.0));
  EXPECT_TRUE(Logged("xml load handler call menuscene medu ad disabled case"));
  EXPECT_NEAR(now(), 1.0, 0.1);
  Seconds(5.0);  // past the launch's own 4 s
  EXPECT_EQ(Builds("LoadingScene"), 1);
  EXPECT_EQ(engine.log().Count("--------- Open Menu Scene"), 2u);  // both routines ran; one loaded
}

TEST_F(AdsTest, ThePositionOneSceneLoadsOncePerProcess) {
  Offline();
  AcceptedBefore();
  Launch();
  ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "LoadingScene"; }, 5.0));
  // A second run of the launch road (the terms page's close) loads nothing.
  Ads().LoadFirstScene();
  Ads().StartCoroutine(Ads().OpenMenuScene(0.0f, true));
  Seconds(5.0);
  EXPECT_EQ(Builds("LoadingScene"), 1);
}

TEST_F(AdsTest, TheLaunchCounterCountsFromOneAndThePageCountsStartAtZero) {
  struct Case {
    bool stored;
    int before, after;
  };
  for (const Case c : {Case{false, 0, 1}, Case{true, 1, 2}, Case{true, 6, 7}}) {
    eng::Engine e;
    game::SetWorld(&e);
    e.scenes().Register("StartScene", scenes::loading::BuildStartScene);
    e.AddService<eng::FakeHttpService>().SetReachableOverride(false);
    if (c.stored) e.prefs().SetInt("SessionCount", c.before);
    e.prefs().SetInt("LevelsPageNavigationCount", 9);
    e.prefs().SetString("IsGotWelcomeGift", "true");
    ASSERT_TRUE(e.LoadSceneNow("StartScene"));
    e.Step(kDt);
    EXPECT_EQ(e.prefs().GetInt("SessionCount"), c.after);
    EXPECT_EQ(game::AdManager::instance.get()->SessionCount, c.after);
    EXPECT_EQ(e.prefs().GetInt("LevelsPageNavigationCount", -1), 0);
    EXPECT_EQ(e.prefs().GetInt("UpgradePageNavigationCount", -1), 0);
    game::SetWorld(&engine);
  }
}

// The gift pays what the page shows, once per save; the claim button stays
// off when the page opens again, in this launch and the next.
TEST_F(AdsTest, TheClaimPaysTheGiftOncePerSave) {
  Offline();
  prefs().SetInt("TotalScoreInGame", 7);
  Launch();
  Seconds(1.0);
  Tap("ClaimBtn");
  EXPECT_EQ(prefs().GetInt("TotalScoreInGame"), 7 + Ads().WelcomeGiftReward);
  // The page opens again (the key is not written) with the claim switched off.
  game::WelcomePageHandler* terms = game::WelcomePageHandler::instance.get();
  EXPECT_TRUE(terms->showing());
  EXPECT_FALSE(prefs().HasKey("IsGotWelcomeGift"));
  EXPECT_FALSE(terms->ClaimBtn->GetComponent<eng::Button>()->interactable);
  Seconds(1.0);
  terms->claimBtnClick();  // even a call past the switched-off button pays nothing more
  EXPECT_EQ(prefs().GetInt("TotalScoreInGame"), 7 + Ads().WelcomeGiftReward);

  // The next launch of the same save: still off, still paid once.
  eng::Engine next;
  next.SetPrefs(std::make_unique<eng::MemoryPreferenceStore>());
  for (const auto& [key, value] : prefs().Dump()) {
    if (key == "TotalScoreInGame" || key == game::WelcomePageHandler::kClaimedKey)
      next.prefs().SetInt(key, std::stoi(value));
  }
  game::SetWorld(&next);
  next.scenes().Register("StartScene", scenes::loading::BuildStartScene);
  ASSERT_TRUE(next.LoadSceneNow("StartScene"));
  next.Step(kDt);
  game::WelcomePageHandler* again = game::WelcomePageHandler::instance.get();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->showing());
  EXPECT_FALSE(again->ClaimBtn->GetComponent<eng::Button>()->interactable);
  again->claimBtnClick();
  EXPECT_EQ(next.prefs().GetInt("TotalScoreInGame"), 7 + 100);
  game::SetWorld(&engine);
}

TEST_F(AdsTest, CloseAppLeavesAndTheLaunchGoesNoFurther) {
  Offline();
  Launch();
  Seconds(1.0);
  Tap("CloseAppBtn");
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_FALSE(Logged("------OpenMenuScene"));
}

TEST_F(AdsTest, TheTermsAndPrivacyButtonsOpenTheirAddresses) {
  Offline();
  Launch();
  Seconds(1.0);
  Tap("TermsBtn");
  Tap("PrivacyBtn");
  EXPECT_TRUE(Logged("Termsofservice button click url=" + std::string(kBase) + "/terms-of-use"));
  EXPECT_TRUE(Logged("privacypolicy button click url=" + std::string(kBase) + "/privacy-policy"));
  EXPECT_TRUE(Logged("LinkOpener: open " + std::string(kBase) + "/terms-of-use"));
}

TEST_F(AdsTest, ThePopUpListHoldsEveryCanvasChildButTheLastThree) {
  Offline();
  AcceptedBefore();
  Launch();
  Step();
  std::vector<std::string> names;
  for (const auto& p : Ads().Allpopups) names.push_back(p->name());
  EXPECT_EQ(names,
            (std::vector<std::string>{"WelcomePage", "ExitPopUp", "WatchVideoPage", "WatchVideoOfferPopUp",
                                      "GameAdOverlay", "NotificationRewardPopUp", "RatePopUp", "SharePopUp",
                                      "CoinsClaimPopUp", "SocialBtns", "MoreGamesPage", "MenuAdPage"}));
  EXPECT_FALSE(game::AdManager::Checkanyactivepopupmethod());
}

}  // namespace
}  // namespace ads_test
