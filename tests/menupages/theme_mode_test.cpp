// The theme and mode pages: entries and exits, the theme unlocks by coins,
// the strip's stops and the hand-overs to the controller.
#include "MenuPagesFixture.h"
#include "engine/ui/ScreenText.h"
#include "game/menu/MenuPageCameraScript.h"
#include "game/menu/ModeSelectionHandler.h"
#include "game/menu/ThemeSelectionHandler.h"

namespace menupages {
namespace {

using game::ModeSelectionHandler;
using game::ThemeSelectionHandler;

// Opens and closes the theme and mode pages and checks where their elements end, how long input
// stays locked and which page follows. Activating a page object starts its entry; ExitAnimation or
// the back key starts its exit. At the end of an exit the controller's _sbuttonClicked tag decides
// where to go, so a test sets the tag before calling ExitAnimation. Coins and the unlocked theme
// level come from prefs, which have to be written before the page is activated.
class ThemePageTest : public MenuPagesTest {
 protected:
  void SetUp() override { Load(); }
  ThemeSelectionHandler* page() { return parts.themeHandler; }
  bool Shown(const eng::Ref<eng::GameObject>& o) { return o->activeSelf(); }
};

TEST_F(ThemePageTest, EntryMovesTheElementsInShowsTheCoinsAndLocksFor032s) {
  prefs().SetInt(GV::g_sTotalPointsScored, 4321);
  // The strip starts at its left stop and one unit low, so the test can tell that the entry moves
  // y and leaves x as it was.
  parts.themesParent->transform().SetPosition({-0.81f, -1.0f, 0.0f});
  parts.themePage->SetActive(true);
  EXPECT_EQ(page()->mg_AvaliablePoints->GetComponent<eng::ScreenText>()->text, "4321");
  EXPECT_TRUE(GV::g_bIsAnimationAvaliable);
  // Looking two frames before the end and again three frames later pins the lock to about 0.32 s
  // without depending on the exact frame.
  RunFor(0.32 - 2 * kFrame);
  EXPECT_TRUE(GV::g_bIsAnimationAvaliable);
  RunFor(3 * kFrame);
  EXPECT_FALSE(GV::g_bIsAnimationAvaliable);
  RunFor(0.4);
  EXPECT_FLOAT_EQ(Alpha(page()->mg_BG), 1.0f);
  ExpectNear(At(page()->mg_Title), {0.34f, 0.77f, 1.0f});
  ExpectNear(At(page()->mg_TitleStrip), {0.3f, 0.72f, 0.0f});
  ExpectNear(At(page()->mg_ThemesParent), {-0.81f, 0.0f, 0.0f});  // the strip keeps its x
  ExpectNear(At(page()->mg_ThemeBackBtn), {0.03f, 0.91f, 1.0f});
}

// One row: the coins and stored level before the entry, then the level and the two marks expected
// after it. In the rows below, both marks are off exactly where the level ends at 3.
struct UnlockCase {
  int coins, levelBefore;
  int levelAfter;
  bool cityMark, jungleMark;
};

class ThemeUnlockTest : public ThemePageTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(ThemeUnlockTest, EndOfTheEntryLockUnlocksByCoinsWithoutSpendingThem) {
  const UnlockCase& c = GetParam();
  prefs().SetInt(GV::g_sTotalPointsScored, c.coins);
  // A level of 0 is not written, so those rows run with no stored unlock, as on a first visit.
  if (c.levelBefore > 0) prefs().SetInt(GV::g_sEnabledTheme, c.levelBefore);
  parts.themePage->SetActive(true);
  // The unlock happens when the 0.32 s entry lock ends, so 0.4 s is enough to see it.
  RunFor(0.4);
  EXPECT_EQ(prefs().GetInt(GV::g_sEnabledTheme), c.levelAfter) << c.coins << " coins";
  EXPECT_EQ(Shown(page()->mg_CityIndicator), c.cityMark) << c.coins << " coins";
  EXPECT_EQ(Shown(page()->mg_CityIndicator2), c.jungleMark) << c.coins << " coins";
  EXPECT_EQ(prefs().GetInt(GV::g_sTotalPointsScored), c.coins);
}

// The rows sit on the edges: 9999 coins unlock nothing, 10000 give level 2, 15000 still give 2 and
// 20000 give 3. The last two rows start with no coins and a stored level, which must survive.
INSTANTIATE_TEST_SUITE_P(Cases, ThemeUnlockTest,
                         ::testing::Values(UnlockCase{9999, 0, 0, true, true},  // nothing yet
                                           UnlockCase{10000, 0, 2, true,
                                                      true},  // city; marks follow the coins
                                           UnlockCase{15000, 0, 2, true, true},  // step 5 does not apply
                                           UnlockCase{20000, 0, 3, false, false},
                                           UnlockCase{0, 3, 3, false, false},  // an unlock stays
                                           UnlockCase{0, 2, 2, true, true}));  // never lowered

TEST_F(ThemePageTest, ExitAfterAThemeChoiceOpensTheModePage) {
  prefs().SetInt(GV::g_sTotalPointsScored, 0);
  parts.themePage->SetActive(true);
  RunFor(0.5);
  ASSERT_TRUE(Shown(page()->mg_CityIndicator));

  // The tag names the button that caused the exit; here it makes the exit lead on to the mode
  // page.
  menu->_sbuttonClicked = "VillageThemeButton";
  page()->ExitAnimation();
  // The marks go at once, while the page itself stays active for the whole second of the exit.
  EXPECT_FALSE(Shown(page()->mg_CityIndicator));
  EXPECT_FALSE(Shown(page()->mg_CityIndicator2));
  EXPECT_TRUE(GV::g_bIsAnimationAvaliable);
  RunFor(1.0 - 2 * kFrame);
  EXPECT_TRUE(parts.themePage->activeSelf());
  RunFor(3 * kFrame);
  EXPECT_FALSE(parts.themePage->activeSelf());
  EXPECT_TRUE(parts.modePage->activeSelf()) << "moveToMenuPage with a theme tag opens the mode page";
  ExpectNear(At(page()->mg_ThemeBackBtn), {0.02f, 1.1f, 1.0f});
  ExpectNear(At(page()->mg_ThemesParent), {0.0f, -1.0f, 0.0f});
  ExpectNear(At(page()->mg_Title), {0.335f, 1.25f, 0.0f});
  ExpectNear(At(page()->mg_TitleStrip), {0.3f, 2.0f, 0.0f});
  EXPECT_FLOAT_EQ(Alpha(page()->mg_BG), 0.0f);
}

TEST_F(ThemePageTest, ExitOfTheHiddenPageAnimatesNothingAndEndsNowhere) {
  ASSERT_FALSE(parts.themePage->activeSelf());
  menu->_sbuttonClicked = "VillageThemeButton";
  page()->ExitAnimation();  // as the menu's start does
  // Waits longer than the one-second exit, so a late hand-over to another page would show up here.
  RunFor(1.5);
  EXPECT_FALSE(parts.modePage->activeSelf());
  EXPECT_FALSE(parts.themePage->activeSelf());
}

// The page change and the camera flight are checked apart: the goat page has to be active after
// 1.1 s, and the camera gets 1.5 s more to reach the anchor.
TEST_F(ThemePageTest, BackKeyFliesTheCameraToTheMenuAnchorAndReturnsToTheGoatPage) {
  parts.themePage->SetActive(true);
  Key("Escape");
  EXPECT_EQ(menu->_sbuttonClicked, "ThemeSelectionBackButton");
  EXPECT_EQ(parts.cameraScript->mNextPage, game::eCURRENTPAGE::Menu);
  RunFor(1.1);
  EXPECT_FALSE(parts.themePage->activeSelf());
  EXPECT_TRUE(parts.goatPage->activeSelf());
  RunFor(1.5);
  ExpectNear(At(parts.camera), At(parts.menuAnchor));
}

// Stands in for the controller's right and left arrow rows: on a tap it
// steps the strip target while the strip is not at that arrow's end, and
// sends the strip there (0.35 s, easeOutBack), in its Update.
class ArrowTaps : public eng::Component {
 public:
  int pending = 0;  // -1 left, +1 right
  game::GoatMenuHandler* menu = nullptr;
  // The test is on x, where the strip is now, and not on its target. A second tap with the strip
  // still at -0.4 would therefore take themePos from -0.81 to -1.62; nothing in this component
  // clamps it, yet the test below requires -0.81 in the end.
  void Update() override {
    if (pending == 0) return;
    eng::GameObject* strip = menu->mg_ThemesParent.get();
    const float x = strip->transform().position().x;
    if (pending > 0 && x > -0.81f) menu->themePos -= 0.81f;
    if (pending < 0 && x < 0.0f) menu->themePos += 0.81f;
    // Cleared before the tween starts, so one tap is handled once.
    pending = 0;
    eng::TweenArgs a;
    a.time = 0.35f;
    a.ease = eng::EaseType::EaseOutBack;
    // The target is an absolute position and is sent even when no step was taken, so a tap at the
    // end sends the strip to its stop again.
    engine().GetService<eng::TweenService>()->MoveTo(strip, {menu->themePos, 0.0f, 0.0f}, a);
  }
};

TEST_F(ThemePageTest, TapsWhileTheStripMovesNeverPushItPastItsStops) {
  parts.themePage->SetActive(true);
  RunFor(0.6);
  auto* taps = engine.CreateObject("Taps")->AddComponent<ArrowTaps>();
  taps->menu = menu;
  auto strip = [&] { return At(parts.themesParent).x; };

  for (int i = 0; i < 3; ++i) {  // three right taps in quick succession
    taps->pending = 1;
    // Three frames are about 0.05 s, far less than the 0.35 s move, so the second and third taps
    // meet a moving strip.
    Step(3);
  }
  EXPECT_FLOAT_EQ(menu->themePos, -0.81f);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(strip(), -0.81f);

  for (int i = 0; i < 3; ++i) {
    taps->pending = -1;
    Step(3);
  }
  EXPECT_FLOAT_EQ(menu->themePos, 0.0f);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(strip(), 0.0f);
}

// Shares the loaded pages of the base fixture, with the mode page as the one under test.
class ModePageTest : public MenuPagesTest {
 protected:
  void SetUp() override { Load(); }
  ModeSelectionHandler* page() { return parts.modeHandler; }
};

TEST_F(ModePageTest, EntryFadesTheBackgroundToHalfAndMovesTheButtonsIn) {
  prefs().SetInt(GV::g_sTotalPointsScored, 120);
  page()->mg_BG->GetComponent<eng::ScreenTexture>()->color.w = 0.9f;  // left over from an earlier visit
  parts.modePage->SetActive(true);
  EXPECT_EQ(page()->mg_AvaliablePoints->GetComponent<eng::ScreenText>()->text, "120");
  Step(2);
  EXPECT_FLOAT_EQ(Alpha(page()->mg_BG), 0.0f) << "cleared at once before it fades in";
  // Two frames have already run, so this stops about one frame short of 0.6 s; three more frames
  // take it past the end of the lock.
  RunFor(0.6 - 3 * kFrame);
  EXPECT_TRUE(GV::g_bIsAnimationAvaliable);
  RunFor(3 * kFrame);
  EXPECT_FALSE(GV::g_bIsAnimationAvaliable);
  RunFor(0.4);
  EXPECT_FLOAT_EQ(Alpha(page()->mg_BG), 0.5f);
  ExpectNear(At(page()->mg_Title), {0.336f, 0.76f, 1.2f});
  ExpectNear(At(page()->mg_TitleStrip), {0.3f, 0.7f, 1.0f});
  ExpectNear(At(page()->mg_TimeTrailBtn), {0.33f, 0.5f, 1.2f});
  ExpectNear(At(page()->mg_FreeRoamBtn), {0.33f, 0.34f, 1.0f});
  ExpectNear(At(page()->mg_BackBTN), {0.03f, 0.91f, 1.0f});
}

// The close tag leads to the level selection page. The exit takes 0.9 s, and the page stays active
// until then. The buttons leave downwards to y -2 and the title upwards to y 2.
TEST_F(ModePageTest, CloseExitEndsInTheLevelSelectionPage) {
  parts.modePage->SetActive(true);
  RunFor(1.2);
  menu->_sbuttonClicked = "ModeCloseButton";
  page()->ExitAnimation();
  EXPECT_TRUE(GV::g_bIsAnimationAvaliable);
  RunFor(0.9 - 2 * kFrame);
  EXPECT_TRUE(parts.modePage->activeSelf());
  RunFor(3 * kFrame);
  EXPECT_FALSE(parts.modePage->activeSelf());
  EXPECT_TRUE(levelPage->activeSelf());
  ExpectNear(At(page()->mg_TimeTrailBtn), {0.33f, -2.0f, 1.2f});
  ExpectNear(At(page()->mg_FreeRoamBtn), {0.33f, -2.0f, 1.0f});
  ExpectNear(At(page()->mg_Title), {0.336f, 2.0f, 1.2f});
  ExpectNear(At(page()->mg_TitleStrip), {0.3f, 2.0f, 1.0f});
  ExpectNear(At(page()->mg_BackBTN), {0.03f, 1.1f, 1.0f});
  EXPECT_FLOAT_EQ(Alpha(page()->mg_BG), 0.0f);
}

// With a tag other than ModeCloseButton, here a theme's, the same exit ends on the goat page and
// leaves the level page closed.
TEST_F(ModePageTest, ExitUnderAnotherTagReturnsToTheGoatPage) {
  parts.modePage->SetActive(true);
  RunFor(1.2);
  menu->_sbuttonClicked = "VillageThemeButton";
  page()->ExitAnimation();
  RunFor(1.0);
  EXPECT_FALSE(parts.modePage->activeSelf());
  EXPECT_TRUE(parts.goatPage->activeSelf());
  EXPECT_FALSE(levelPage->activeSelf());
}

TEST_F(ModePageTest, BackKeyTagsStopsTheCameraAndCloses) {
  // Sets the camera moving before the page opens, so there is a tween for the back key to stop.
  parts.cameraScript->rotateCameraBasedOnButtonClick(glm::vec3(0.0f), game::eCURRENTPAGE::Menu);
  parts.modePage->SetActive(true);
  Step(5);
  Key("Escape");
  EXPECT_EQ(menu->_sbuttonClicked, "ModeCloseButton");
  // A count of zero shows that the flight was cancelled; otherwise the camera would go on moving
  // behind the closing page.
  EXPECT_EQ(engine.GetService<eng::TweenService>()->Count(parts.camera), 0);
  RunFor(1.0);
  EXPECT_FALSE(parts.modePage->activeSelf());
  EXPECT_TRUE(levelPage->activeSelf());
}

}  // namespace
}  // namespace menupages
