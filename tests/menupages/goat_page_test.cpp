// The goat page: entry and exit timings, the hand-over to the controller,
// the back key and the coin buy by price.
#include "MenuPagesFixture.h"
#include "engine/ui/ScreenText.h"
#include "game/menu/GoatSelectionHandler.h"
#include "game/menu/MenuPageCameraScript.h"

namespace menupages {
namespace {

using game::GoatSelectionHandler;

class GoatPageTest : public MenuPagesTest {
 protected:
  // The wallet is written before the page is activated, because the page copies it at that moment.
  // Load() leaves the page hidden, so a test can still store other values before it shows the
  // page.
  void SetUp() override {
    prefs().SetInt(GV::g_sTotalPointsScored, 25000);
    Load();
    page = parts.goatHandler;
  }
  std::string Coins() { return page->mg_AvaliablePoints->GetComponent<eng::ScreenText>()->text; }
  GoatSelectionHandler* page = nullptr;
};

// Two separate moments are checked. The lock opens at 1.1 s: still set after 69 frames (1.078 s),
// free after 72 (1.125 s). The controller's isGoatSelectionEnable follows only when the back
// button has arrived at 1.45 s; the last run ends at frame 95, about 1.48 s.
TEST_F(GoatPageTest, EntryBringsTheElementsInAndReleasesTheLockOnTime) {
  parts.goatPage->SetActive(true);
  EXPECT_TRUE(GV::g_bIsAnimationAvaliable);
  EXPECT_EQ(Coins(), "25000");
  EXPECT_FALSE(page->mg_StoreBuyButton->activeSelf());

  RunFor(1.1 - 2 * kFrame);
  EXPECT_TRUE(GV::g_bIsAnimationAvaliable) << "the lock holds until the last entry delay has passed";
  RunFor(3 * kFrame);
  EXPECT_FALSE(GV::g_bIsAnimationAvaliable);
  EXPECT_FALSE(menu->isGoatSelectionEnable) << "the back button is still on its way";

  RunFor(0.35);  // the back button's tween ends at 1.45 s
  EXPECT_TRUE(menu->isGoatSelectionEnable);
  ExpectNear(At(page->mg_GoatTitleStrip), {0.3f, 0.71f, 3.0f});
  ExpectNear(At(page->mg_GoatTitle), {0.35f, 0.77f, 4.0f});
  ExpectNear(At(page->mg_GoatName), {0.43f, 0.03f, 0.0f});
  ExpectNear(At(page->mg_BackButton), {0.03f, 0.91f, 1.0f});
  EXPECT_FLOAT_EQ(Alpha(page->mg_PrevButton), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(page->mg_NextButton), 1.0f);
}

// At 1.0 s the name, with its delay of 1.05 s, must not have moved at all; at about 1.2 s it is on
// its way. This tells a delayed tween from one that merely starts slowly.
TEST_F(GoatPageTest, ElementsWaitOutTheirDelays) {
  parts.goatPage->SetActive(true);
  const glm::vec3 nameStart = At(page->mg_GoatName);
  RunFor(1.0);
  ExpectNear(At(page->mg_GoatName), nameStart);  // 1.05 s delay
  EXPECT_FLOAT_EQ(Alpha(page->mg_NextButton), 0.0f);
  RunFor(0.2);
  EXPECT_NE(At(page->mg_GoatName).y, nameStart.y);
  EXPECT_GT(Alpha(page->mg_PrevButton), 0.0f);
}

// The exit takes 0.55 s. The page is still shown after 34 frames (0.531 s) and gone after 37
// (0.578 s), with the level page up in its place. The lock is set and isGoatSelectionEnable
// cleared at once, so neither waits for the tweens.
TEST_F(GoatPageTest, ExitEndsInTheLevelSelectionPageAndHidesThePage) {
  parts.goatPage->SetActive(true);
  RunFor(1.6);
  ASSERT_TRUE(menu->isGoatSelectionEnable);

  page->ExitAnimation();
  EXPECT_FALSE(menu->isGoatSelectionEnable);
  EXPECT_TRUE(GV::g_bIsAnimationAvaliable);
  RunFor(0.55 - 2 * kFrame);
  EXPECT_TRUE(parts.goatPage->activeSelf());
  EXPECT_FALSE(levelPage->activeSelf());
  RunFor(3 * kFrame);
  EXPECT_FALSE(parts.goatPage->activeSelf());
  EXPECT_TRUE(levelPage->activeSelf()) << "the controller's moveToThemeSelectionPage ran";

  ExpectNear(At(page->mg_GoatName), {0.3f, -0.5f, 0.0f});
  ExpectNear(At(page->mg_GoatTitle), {0.35f, 1.2f, 4.0f});
  ExpectNear(At(page->mg_BackButton), {0.03f, 1.1f, 1.0f});
  ExpectNear(At(page->mg_GoatTitleStrip), {0.3f, 0.71f, 3.0f});  // the exit leaves the title strip
  EXPECT_FLOAT_EQ(Alpha(page->mg_PrevButton), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(page->mg_NextButton), 0.0f);
}

// The exit leaves the name and the back button off the screen, so the second entry has to bring
// them in again from wherever they were left. The wallet changes while the page is hidden, which
// shows that the number comes from the preferences and not from the first activation.
TEST_F(GoatPageTest, EveryActivationReplaysTheEntryAndReadsTheWalletAgain) {
  parts.goatPage->SetActive(true);
  RunFor(1.6);
  page->ExitAnimation();
  RunFor(0.7);
  ASSERT_FALSE(parts.goatPage->activeSelf());

  prefs().SetInt(GV::g_sTotalPointsScored, 777);
  parts.goatPage->SetActive(true);
  EXPECT_EQ(page->totalPoints, 777);
  EXPECT_EQ(Coins(), "777");
  RunFor(1.6);
  ExpectNear(At(page->mg_GoatName), {0.43f, 0.03f, 0.0f});
  ExpectNear(At(page->mg_BackButton), {0.03f, 0.91f, 1.0f});
}

TEST_F(GoatPageTest, BackKeyTagsStopsTheCameraAndLeavesEvenUnderTheLock) {
  game::MenuPageCameraScript* cam = parts.cameraScript;
  cam->rotateCameraBasedOnButtonClick(glm::vec3(0.0f), game::eCURRENTPAGE::GoatSelection);
  parts.goatPage->SetActive(true);
  Step(10);
  ASSERT_TRUE(GV::g_bIsAnimationAvaliable);
  auto* tweens = engine.GetService<eng::TweenService>();
  ASSERT_GT(tweens->Count(parts.camera), 0);

  Key("Escape");
  EXPECT_EQ(menu->_sbuttonClicked, "GoatSelectionBackBtn");
  EXPECT_EQ(tweens->Count(parts.camera), 0) << "a flight for the theme page only stops the camera";
  EXPECT_EQ(cam->mNextPage, game::eCURRENTPAGE::Theme);
  const glm::vec3 stopped = At(parts.camera);
  RunFor(0.6);
  EXPECT_FALSE(parts.goatPage->activeSelf());
  EXPECT_TRUE(levelPage->activeSelf());
  ExpectNear(At(parts.camera), stopped);
}

// The coin buy by price acts on btnIndex (scene data).
struct BuyCase {
  // enabled is the stored number of the last goat owned, so 2 means that goats 1 and 2 are
  // playable. The want values are what the preferences must hold after one press.
  const char* what;
  int enabled, btnIndex, wallet;
  int wantEnabled, wantWallet;
};

class GoatBuyTest : public GoatPageTest, public ::testing::WithParamInterface<BuyCase> {};

// The preferences are stored before the activation, which reads them, and btnIndex after it. The
// click waits for the entry to be over and lands on the button's centre, so the press goes through
// the real hit test and not through a direct call.
TEST_P(GoatBuyTest, PressOnTheBuyButton) {
  const BuyCase& c = GetParam();
  prefs().SetInt(GV::g_sEnabledGoat, c.enabled);
  prefs().SetInt(GV::g_sTotalPointsScored, c.wallet);
  parts.goatPage->SetActive(true);
  page->btnIndex = c.btnIndex;
  RunFor(1.6);
  Click(CentreOf(page->mg_BuyButton.get()));
  EXPECT_EQ(prefs().GetInt(GV::g_sEnabledGoat), c.wantEnabled) << c.what;
  EXPECT_EQ(prefs().GetInt(GV::g_sTotalPointsScored), c.wantWallet) << c.what;
  EXPECT_EQ(Coins(), std::to_string(c.wantWallet)) << c.what;
}

// Goats 3, 4 and 5 cost 20000, 30000 and 40000. The edges are exact: 40000 coins buy goat 5 and
// leave 0, while 29999 are one short for goat 4. In each refused case both the owned goat and the
// wallet must stay as they were.
INSTANTIATE_TEST_SUITE_P(Cases, GoatBuyTest,
                         ::testing::Values(BuyCase{"goat 3 for 20000", 2, 3, 25000, 3, 5000},
                                           BuyCase{"goat 5 for exactly 40000", 4, 5, 40000, 5, 0},
                                           BuyCase{"too few coins", 2, 4, 29999, 2, 29999},
                                           BuyCase{"every goat owned", 5, 3, 25000, 5, 25000},
                                           BuyCase{"no goat named", 1, 0, 25000, 1, 25000},
                                           BuyCase{"goat 1 has no price", 1, 1, 25000, 1, 25000},
                                           BuyCase{"goat 3 already playable", 4, 3, 25000, 4, 25000},
                                           BuyCase{"the goat just bought", 3, 3, 25000, 3, 25000}));

// 90000 - 20000 leaves 70000. Charging the 25000 copied on activation would store 5000 instead and
// lose the coins that came in between. The page's own copy must follow the new amount too.
TEST_F(GoatPageTest, BuyChargesTheWalletAsItStandsAtTheBuy) {
  prefs().SetInt(GV::g_sEnabledGoat, 2);
  parts.goatPage->SetActive(true);  // copies 25000
  page->btnIndex = 3;
  prefs().SetInt(GV::g_sTotalPointsScored, 90000);  // coins that arrive after the page opened
  RunFor(1.6);
  Click(CentreOf(page->mg_BuyButton.get()));
  EXPECT_EQ(prefs().GetInt(GV::g_sTotalPointsScored), 70000);
  EXPECT_EQ(page->totalPoints, 70000);
}

// With goat 2 owned, goat 4 is for sale and opens the panel. An unknown number empties the price
// but leaves btnIndex at 4, and an owned goat closes the panel while still being taken as
// btnIndex.
TEST_F(GoatPageTest, BuyPanelShowsAnotherGoatsPrice) {
  prefs().SetInt(GV::g_sEnabledGoat, 2);
  parts.goatPage->SetActive(true);
  auto price = [&] { return page->mg_Text->GetComponent<eng::ScreenText>()->text; };

  page->EnableStoreBuyButton(4);
  EXPECT_TRUE(page->mg_StoreBuyButton->activeSelf());
  EXPECT_EQ(price(), "30000");
  EXPECT_EQ(page->btnIndex, 4);

  page->EnableStoreBuyButton(7);  // no such goat: empty price; the panel is already shown
  EXPECT_EQ(price(), "");
  EXPECT_EQ(page->btnIndex, 4);

  page->EnableStoreBuyButton(2);  // the goat owned last: the panel goes
  EXPECT_FALSE(page->mg_StoreBuyButton->activeSelf());
  EXPECT_EQ(page->btnIndex, 2);
}

// A lookup among active objects alone would miss the page, which is hidden until it is first
// opened.
TEST_F(GoatPageTest, InstanceFindsTheHiddenPage) {
  ASSERT_FALSE(parts.goatPage->activeSelf());
  EXPECT_EQ(GoatSelectionHandler::Instance(), page);
}

}  // namespace
}  // namespace menupages
