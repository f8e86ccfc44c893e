// The task briefing, the task counters and done marks, and the level's
// completion rule per target pattern, through the real level controller.
#include <string>
#include <vector>

#include "levelflow/FlowFixture.h"

namespace {

using State = game::eGAME_STATE;
using K = game::eOBJECT_TYPE;

class BriefingTest : public FlowTest {};

TEST_F(BriefingTest, OkStartsPlayWithTheHudAndTaskPanel) {
  Load("Village_Theme");
  ASSERT_EQ(gm->mGameState, State::TaskState);
  EXPECT_TRUE(pages.briefing->activeInHierarchy());
  EXPECT_FALSE(inGameUI->activeSelf());
  EXPECT_FALSE(pages.panel->activeSelf());
  EXPECT_FALSE(Pulsing(pages.okButton));  // the tutorial is done: no pulse

  Tap(pages.okButton);
  EXPECT_EQ(gm->mGameState, State::PlayState);
  EXPECT_FALSE(pages.briefing->activeSelf());
  EXPECT_TRUE(inGameUI->activeSelf());
  EXPECT_TRUE(jumpGroup->activeSelf());
  EXPECT_TRUE(pages.panel->activeSelf());
  EXPECT_NE(pages.okButton->GetComponent<game::ButtonScalingAnimation>(), nullptr);
  EXPECT_EQ(keeper().tCount, 1);  // untouched once the tutorial is done
}

TEST_F(BriefingTest, ATapBesideOkDoesNothing) {
  Load("Village_Theme");
  Tap(Centre(pages.okButton) + glm::vec2(0.0f, 200.0f));
  EXPECT_EQ(gm->mGameState, State::TaskState);
  EXPECT_TRUE(pages.briefing->activeSelf());
}

TEST_F(BriefingTest, BackKeyConfirmsWithoutPausingTheLevel) {
  tutorialDone = false;
  tCount = 4;  // a step at which OK would not take a tap
  Load("Village_Theme");
  BackKey();
  EXPECT_EQ(gm->mGameState, State::PlayState);
  EXPECT_FALSE(pausePage->activeSelf());
  EXPECT_FALSE(pages.briefing->activeSelf());
  EXPECT_EQ(keeper().tCount, 1);  // and the tutorial starts from its first step
  EXPECT_TRUE(pages.fadeBG->activeSelf());
}

struct OkCase {
  bool tutorialDone;
  int tCount;
  bool accepted;
  int stepAfter;
};

class OkTapRule : public FlowTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(OkTapRule, BeforeTheTutorialIsDoneOkTakesATapOnlyAtStepZero) {
  const OkCase c = GetParam();
  tutorialDone = c.tutorialDone;
  tCount = c.tCount;
  Load("Village_Theme");
  EXPECT_EQ(Pulsing(pages.okButton), !c.tutorialDone);
  Tap(pages.okButton);
  EXPECT_EQ(gm->mGameState, c.accepted ? State::PlayState : State::TaskState);
  EXPECT_EQ(pages.briefing->activeSelf(), !c.accepted);
  EXPECT_EQ(keeper().tCount, c.stepAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, OkTapRule,
                         ::testing::Values(OkCase{true, 1, true, 1}, OkCase{true, 0, true, 0},
                                           OkCase{false, 0, true, 1}, OkCase{false, 1, false, 1},
                                           OkCase{false, 4, false, 4}, OkCase{false, 6, false, 6}));

// ---- counting and completion ----

struct PatternCase {
  const char* scene;
  int t1, t2, t3, t4;
  std::vector<K> hits;
  int completesAfter;  // number of hits after which the level is won; 0: never
};

class CompletionRule : public FlowTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(CompletionRule, TheLevelIsWonWhenTheTaskMarksMatchItsPattern) {
  const PatternCase c = GetParam();
  levels = OneLevel(120.0f, c.t1, c.t2, c.t3, c.t4);
  LoadPlaying(c.scene);
  for (size_t i = 0; i < c.hits.size(); ++i) {
    gm->onObjectCollided(c.hits[i], glm::vec3(0.0f));
    const bool won = c.completesAfter != 0 && static_cast<int>(i) + 1 >= c.completesAfter;
    EXPECT_EQ(gm->mGameState == State::GameWinState, won) << "after hit " << i + 1;
  }
  Seconds(2.0);
  EXPECT_EQ(gm->LevelComplete->activeSelf(), c.completesAfter != 0);
  if (c.completesAfter != 0) {
    EXPECT_FALSE(pages.panel->activeSelf());  // the panel leaves at the win
  }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, CompletionRule,
    ::testing::Values(
        // Village: the early patterns want the tasks without a target left open.
        PatternCase{"Village_Theme", 1, 0, 0, 0, {K::SUNFLOWER, K::CART, K::FRUIT_SHOP}, 3},
        PatternCase{"Village_Theme", 1, 1, 0, 0, {K::FRUIT_SHOP, K::BANANA_TREE, K::CART}, 3},
        PatternCase{"Village_Theme", 1, 1, 1, 0, {K::CART, K::BANANA_TREE, K::FRUIT_SHOP}, 3},
        PatternCase{"Village_Theme",
                    2,
                    1,
                    1,
                    1,
                    {K::FRUIT_SHOP, K::CART, K::BANANA_TREE, K::SUNFLOWER, K::FRUIT_SHOP},
                    5},
        // An any-target kind marks a task without a target done: no win.
        PatternCase{"Village_Theme", 1, 0, 0, 0, {K::CITY_BARRICADE, K::FRUIT_SHOP}, 0},
        // Jungle.
        PatternCase{"Jungle_Theme", 0, 0, 0, 1, {K::JUNGLE_GREENPLANT, K::JUNGLE_SUNFLOWER}, 2},
        PatternCase{"Jungle_Theme", 0, 0, 1, 1, {K::JUNGLE_SUNFLOWER, K::JUNGLE_BANANA_TREE}, 2},
        PatternCase{
            "Jungle_Theme", 0, 1, 1, 1, {K::JUNGLE_REDFLOWER, K::JUNGLE_SUNFLOWER, K::JUNGLE_BANANA_TREE}, 3},
        PatternCase{"Jungle_Theme",
                    1,
                    1,
                    1,
                    1,
                    {K::JUNGLE_GREENPLANT, K::JUNGLE_REDFLOWER, K::JUNGLE_BANANA_TREE, K::JUNGLE_SUNFLOWER},
                    4},
        // (0,0,0,2) is no listed pattern: all four must be done, and the
        // tasks without a target never are.
        PatternCase{"Jungle_Theme", 0, 0, 0, 2, {K::JUNGLE_SUNFLOWER, K::JUNGLE_SUNFLOWER}, 0}));

class TaskMarksTest : public FlowTest {};

TEST_F(TaskMarksTest, TasksWithoutATargetShowDoneFromTheFirstFrameInBothRowSets) {
  levels = OneLevel(120.0f, 1, 2, 0, 0);
  Load("Village_Theme");
  for (int row : {0, 1}) {
    EXPECT_FALSE(pages.doneOverlays[row]->activeSelf()) << row;
    EXPECT_FALSE(pages.doneOverlays[row + 4]->activeSelf()) << row;
  }
  EXPECT_EQ(Text(0), "0 / 1");
  EXPECT_EQ(Text(1), "0 / 2");
  for (int row : {2, 3}) {
    EXPECT_TRUE(pages.doneOverlays[row]->activeSelf()) << row;
    EXPECT_TRUE(pages.doneOverlays[row + 4]->activeSelf()) << row;
    EXPECT_EQ(Text(row), "");
    EXPECT_EQ(Text(row + 4), "");
  }
}

TEST_F(TaskMarksTest, PanelRowsCountUpAndEmptyUnderTheOverlayAtTheTarget) {
  levels = OneLevel(120.0f, 5, 1, 1, 1);
  LoadPlaying();
  panel()->ShowTask();
  Frames(1);
  EXPECT_EQ(Text(4), "0 / 5");
  EXPECT_EQ(Text(5), "0 / 1");
  for (int hit = 1; hit <= 4; ++hit) {
    gm->onObjectCollided(K::FRUIT_SHOP, glm::vec3(0.0f));
    Frames(1);
    EXPECT_EQ(Text(4), std::to_string(hit) + " / 5");
    EXPECT_FALSE(pages.doneOverlays[4]->activeSelf());
  }
  gm->onObjectCollided(K::FRUIT_SHOP, glm::vec3(0.0f));
  Frames(1);
  EXPECT_EQ(Text(4), "");
  EXPECT_EQ(Text(0), "");
  EXPECT_TRUE(pages.doneOverlays[0]->activeSelf());
  EXPECT_TRUE(pages.doneOverlays[4]->activeSelf());
  // The counter stops at its target: further hits count nothing.
  gm->onObjectCollided(K::FRUIT_SHOP, glm::vec3(0.0f));
  EXPECT_EQ(tasks->mtFrist, 5);
  EXPECT_EQ(tasks->TASK[0], "1");
  EXPECT_EQ(gm->mGameState, State::PlayState);  // the other three are still open
}

TEST_F(TaskMarksTest, HiddenPanelKeepsItsLastTexts) {
  levels = OneLevel(120.0f, 3, 1, 1, 1);
  LoadPlaying();
  const std::string before = Text(4);
  gm->onObjectCollided(K::FRUIT_SHOP, glm::vec3(0.0f));
  Frames(2);
  EXPECT_EQ(panel()->taskCount, 0);
  EXPECT_EQ(Text(4), before);  // rewritten only while the panel is shown
  panel()->ShowTask();
  Frames(1);
  EXPECT_EQ(Text(4), "1 / 3");
}

}  // namespace
