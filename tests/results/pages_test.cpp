// The level's result pages as the scene builds them: what wakes when, what the
// controller finds, where elements wait before their entry, and buttons that
// never overlap.
#include <algorithm>

#include "ResultsFixture.h"
#include "game/core/ButtonScalingAnimation.h"

namespace {

// The helpers reduce scene objects to values the tests can compare: place in the engine's object
// list stands for wake order, and screen rectangles decide whether an element is hidden or two
// buttons collide. Each test loads the level through LoadPlaying. It then either inspects the
// pages as they wait, or wins or loses and steps time until the entry has finished before
// measuring.
class PagesTest : public ResultsTest {
 protected:
  // Searches by pointer identity, so two objects with the same name are not confused. An object
  // that is not in the list gives -1, which compares as earlier than every real index.
  int CreationIndex(const eng::GameObject* obj) {
    const auto& all = engine.objects();
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& o) { return o.get() == obj; });
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
  }
  // Partly visible counts as on screen. The comparisons are strict, so a rectangle that only
  // touches an edge is off: one starting at x = w fails xMin() < w.
  bool OnScreen(const eng::Rect& r) {
    const float w = static_cast<float>(engine.screen().width), h = static_cast<float>(engine.screen().height);
    return r.xMax() > 0 && r.yMax() > 0 && r.xMin() < w && r.yMin() < h;
  }
  // Off-screen, or transparent.
  bool Hidden(const eng::Ref<eng::GameObject>& obj) {
    // A texture decides alone; the text is looked at only when there is no texture. An object with
    // neither component counts as not hidden.
    if (auto* tex = obj->GetComponent<eng::ScreenTexture>())
      return tex->color.w == 0.0f || !OnScreen(tex->GetScreenRect());
    auto* text = obj->GetComponent<eng::ScreenText>();
    return text && (text->color.w == 0.0f || !OnScreen(text->GetScreenRect()));
  }
  // The rectangle a press can grow the button to.
  eng::Rect Pressed(const eng::Ref<eng::GameObject>& button) {
    eng::Rect r = RectOf(button);
    // The growth is a fraction of the screen, not of the button, so small and large buttons gain
    // the same margin. Half goes on each side: a growth of 0.02 on a screen 1000 wide would add 10
    // left and 10 right, 20 to the width.
    const float gx = game::ButtonScalingAnimation::kGrowth * static_cast<float>(engine.screen().width) / 2,
                gy = game::ButtonScalingAnimation::kGrowth * static_cast<float>(engine.screen().height) / 2;
    return eng::Rect(r.x - gx, r.y - gy, r.width + 2 * gx, r.height + 2 * gy);
  }
  static bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    // Sharing an edge is no overlap: spans 0 to 10 and 10 to 20 fail the test 10 < 10.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  }
  void ExpectApart(const std::vector<eng::Ref<eng::GameObject>>& buttons) {
    for (size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_TRUE(OnScreen(RectOf(buttons[i]))) << buttons[i]->name();
      // Starting at i + 1 visits each pair once and never compares a button with itself. Both
      // rectangles are grown, so the gap has to hold even with both buttons pressed.
      for (size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_FALSE(Overlap(Pressed(buttons[i]), Pressed(buttons[j])))
            << buttons[i]->name() << " and " << buttons[j]->name();
    }
  }
};

TEST_F(PagesTest, ThePagesWakeInTheOrderTheirWorkNeeds) {
  LoadPlaying();
  const int controller = CreationIndex(gm->gameObject());
  EXPECT_LT(CreationIndex(parts.achievements->gameObject()), controller) << "the list wakes with the level";
  EXPECT_GT(CreationIndex(parts.timeUp->gameObject()), controller)
      << "the time-up page comes after the controller";
  EXPECT_EQ(gm->TimeOut.get(), parts.timeUp->gameObject());
  EXPECT_EQ(gm->LevelComplete.get(), parts.levelComplete->gameObject());
  EXPECT_EQ(gm->AchievementPopUp.get(), parts.achievements->gameObject());

  // The controller found the time-up buttons by name, then hid the page.
  EXPECT_EQ(gm->TU_RetryButton, parts.timeUp->mg_Retry);
  EXPECT_EQ(gm->TU_HomeButton, parts.timeUp->mg_Home);
  EXPECT_EQ(gm->TU_MG, parts.timeUp->mg_MG);
  EXPECT_EQ(gm->TU_FB, parts.timeUp->mg_FB);
  EXPECT_FALSE(parts.timeUp->gameObject()->activeSelf());
  EXPECT_FALSE(parts.levelComplete->gameObject()->activeSelf());

  // The badge stays active, outside what the controller hides at start.
  ASSERT_TRUE(gm->AchievementUnlockHandler);
  EXPECT_FALSE(gm->AchievementUnlockHandler->activeSelf());
  // Being active in the hierarchy needs every parent active too, so the badge cannot sit under the
  // unlock handler, which is inactive here.
  EXPECT_TRUE(parts.badge->gameObject()->activeInHierarchy());
  EXPECT_EQ(game::AchievementAnimationScript::Instance(), parts.badge);
  EXPECT_EQ(parts.badge->AchievementTexture.size(), 10u);
  EXPECT_EQ(parts.achievements->m_iTotalAchievements, 10);
}

TEST_F(PagesTest, ElementsWaitOffScreenOrTransparentUntilTheirEntry) {
  LoadPlaying();
  game::LevelCompleteHandler& lc = *parts.levelComplete;
  game::TimeUpHandler& tu = *parts.timeUp;
  // Both pages are inactive at this point, but Hidden reads only colour and rectangle. What is
  // checked is therefore the waiting pose itself, not the page being switched off.
  for (const auto* e : {&lc.lc_BG,
                        &lc.lc_Title,
                        &lc.lc_TitleStrip,
                        &lc.lc_ScoreStrip,
                        &lc.lc_ScoreDisplay,
                        &lc.lc_TimeBonusDisplay,
                        &lc.lc_TotalScoreDisplay,
                        &lc.lc_Next,
                        &lc.lc_Home,
                        &lc.lc_MoreGame,
                        &lc.lc_WatchVideo500,
                        &tu.mg_BG,
                        &tu.mg_Title,
                        &tu.mg_TitleStrip,
                        &tu.mg_ScoreStrip,
                        &tu.lc_ScoreDisplay,
                        &tu.lc_TimeBonusDisplay,
                        &tu.lc_TotalScoreDisplay,
                        &tu.mg_Retry,
                        &tu.mg_Home,
                        &tu.mg_MG,
                        &tu.mg_FB,
                        &tu.lc_WatchVideo500}) {
    // Hidden dereferences the object, so a missing element has to stop the test here.
    ASSERT_TRUE(*e);
    EXPECT_TRUE(Hidden(*e)) << (*e)->name();
  }
}

TEST_F(PagesTest, LevelCompleteButtonsNeverOverlapOnceIn) {
  LoadPlaying();
  WinWith(100, 1.0f);
  Seconds(1.6);
  const game::LevelCompleteHandler& lc = *parts.levelComplete;
  ExpectApart({lc.lc_Next, lc.lc_Home, lc.lc_MoreGame, lc.lc_WatchVideo500});
  for (const auto* e : {&lc.lc_BG, &lc.lc_Title, &lc.lc_ScoreDisplay, &lc.lc_TotalScoreDisplay})
    EXPECT_FALSE(Hidden(*e)) << (*e)->name();
}

TEST_F(PagesTest, TimeUpButtonsNeverOverlapOnceIn) {
  LoadPlaying();
  LoseWith(100, 0.0f);
  // The entry must be over before anything is measured. The time-up tests count every button as in
  // place 2.4 s after LoseWith, and this wait goes just past that.
  Seconds(2.5);
  const game::TimeUpHandler& tu = *parts.timeUp;
  ExpectApart({tu.mg_Retry, tu.mg_Home, tu.mg_MG, tu.mg_FB, tu.lc_WatchVideo500});
  for (const auto* e : {&tu.mg_BG, &tu.mg_Title, &tu.lc_ScoreDisplay, &tu.lc_TotalScoreDisplay})
    EXPECT_FALSE(Hidden(*e)) << (*e)->name();
}

}  // namespace
