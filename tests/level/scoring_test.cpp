// Hit scoring: the table of prop kinds, task counting and the completion
// rules per scene, achievement counting and the achievement check, cars and
// bystanders.
#include <array>

#include "level/LevelFixture.h"

using game::eGAME_STATE;
using game::eOBJECT_TYPE;
using game::GlobalVariables;

namespace {

// One row of the table. The task column names which of the four task counters moves, and the
// achievement column which of achievements 3 to 10. Achievements 1 and 2 have no place here
// because they follow the score and do not count hits.
struct Expected {
  int points;
  const char* sound;  // clip name, null: none
  int task;           // 0: none
  int achievement;    // 0: none
};

// Written out kind by kind, as the level designer's table reads.
Expected ExpectedFor(int kind) {
  if (kind >= 28 && kind <= 41) return {5, "steel", 0, 10};  // street signs
  if (kind >= 53) return {0, nullptr, 0, 0};                 // animals
  switch (kind) {
    case 0:
      return {0, nullptr, 0, 0};
    case 1:
      return {5, "steel", 4, 0};
    case 2:
      return {10, "wood", 3, 0};
    case 3:
      return {5, "steel", 2, 0};
    case 4:
      return {5, "wood", 1, 0};
    case 5:
      return {10, "wood", 0, 0};
    case 6:
      return {5, "box", 0, 0};
    case 7:
      return {5, "steel", 0, 0};
    case 8:
      return {10, "steel", 0, 0};
    case 9:
      return {5, "steel", 0, 0};
    case 10:
      return {10, "wood", 2, 0};
    case 11:
      return {15, "wood", 0, 0};
    case 12:
      return {10, "wood", 3, 6};
    case 13:
      return {10, "trafficlight", 0, 0};
    case 14:
      return {10, "steel", 0, 0};
    case 15:
      return {5, "steel", 0, 0};
    case 16:
      return {5, "steel", 0, 0};
    case 17:
      return {5, "steel", 4, 0};
    case 18:
      return {10, "steel", 0, 0};
    case 19:
      return {10, "wood", 0, 0};
    case 20:
      return {10, "steel", 0, 0};
    case 21:
      return {20, "box", 1, 4};
    case 22:
      return {5, "wood", 0, 0};
    case 23:
      return {5, "trafficlight", 0, 0};
    case 24:
    case 25:
    case 26:
      return {5, "trafficlight", 0, 5};
    case 27:
      return {15, "box", 0, 0};
    case 42:
      return {10, "box", 0, 0};
    case 43:
      return {5, "box", 0, 0};
    case 44:
      return {10, "box", 0, 0};
    case 45:
      return {5, "wood", 0, 0};
    case 46:
      return {5, "box", 0, 0};
    case 47:
      return {10, "wood", 0, 0};
    case 48:
      return {5, "wood", 2, 0};
    case 49:
      return {5, "box", 0, 0};
    case 50:
      return {5, "steel", 4, 0};
    case 51:
      return {20, "steel", 1, 0};
    case 52:
      return {10, "trafficlight", 3, 7};
    default:
      ADD_FAILURE() << "kind " << kind;
      return {};
  }
}

}  // namespace

TEST_F(LevelTest, EveryKindScoresItsPointsSoundTaskAndAchievement) {
  prefs().SetInt("SelectedLevel", 15);  // every task has a target of 3 or more
  LoadPlaying();
  // Far above what the loop can reach. The fourteen street signs alone bring achievement 10 to 14,
  // past its first-run target of 10.
  for (int n = 3; n <= 10; ++n) SetAchievement(GlobalVariables::g_sAchievementTarget, n, 1000);

  for (int kind = 0; kind <= 61; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const Expected want = ExpectedFor(kind);
    // Emptying TASK and resetting puts the four counters back to 0 for each kind. Without this
    // they would add up over the loop, and the comparison with 0 or 1 below would fail.
    tasks->TASK.clear();
    tasks->resetTask();
    // Eleven slots so that the achievement number is the index; 0 to 2 stay unused. Achievement
    // counts run on from kind to kind, so the test compares differences.
    int achievementsBefore[11];
    for (int n = 3; n <= 10; ++n) achievementsBefore[n] = Achievement("AchievementCurrntVal", n);
    const int scoreBefore = game::GameplayManager::m_iCurrentScore;
    // Drops the clips of the previous kind, so the next read holds what this one hit played.
    Sounds();

    const std::string text = gm->getScoringValueBasedOnObjHit(static_cast<eOBJECT_TYPE>(kind));

    EXPECT_EQ(text, "+" + std::to_string(want.points));
    EXPECT_EQ(game::GameplayManager::m_iCurrentScore, scoreBefore + want.points);
    EXPECT_EQ(prefs().GetInt("CurrentScoreForLevel"), game::GameplayManager::m_iCurrentScore);
    // Achievements 1 and 2 hold the running score itself, not a number of hits, so both must equal
    // it after each kind.
    EXPECT_EQ(Achievement("AchievementCurrntVal", 1), game::GameplayManager::m_iCurrentScore);
    EXPECT_EQ(Achievement("AchievementCurrntVal", 2), game::GameplayManager::m_iCurrentScore);
    EXPECT_EQ(Sounds(), want.sound ? std::vector<std::string>{want.sound} : std::vector<std::string>{});
    const int counters[4] = {tasks->mtFrist, tasks->mtSecond, tasks->mtThird, tasks->mtFourth};
    // Checks all four counters, so a hit that moves a wrong or a second task is caught along with
    // a missing one.
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(counters[t - 1], t == want.task ? 1 : 0) << "task " << t;
    for (int n = 3; n <= 10; ++n)
      EXPECT_EQ(Achievement("AchievementCurrntVal", n) - achievementsBefore[n], n == want.achievement ? 1 : 0)
          << "achievement " << n;
  }
}

TEST_F(LevelTest, FreeRoamScoresButCountsNoTaskOrAchievement) {
  Load("Game", game::eGAMEPLAY_MODE::FREE_ROAM);
  gm->getScoringValueBasedOnObjHit(eOBJECT_TYPE::FRUIT_SHOP);
  gm->getScoringValueBasedOnObjHit(eOBJECT_TYPE::CITY_STREETSIGN_3);
  // 20 for the fruit shop and 5 for the street sign. In timed play the same two hits would advance
  // task 1 and achievements 4 and 10.
  EXPECT_EQ(game::GameplayManager::m_iCurrentScore, 25);
  EXPECT_EQ(tasks->mtFrist, 0);
  // This includes 1 and 2: in free roam the score is not copied into them either.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(Achievement("AchievementCurrntVal", n), 0) << n;
}

TEST_F(LevelTest, DoneAchievementsStopCounting) {
  LoadPlaying();
  SetAchievement(GlobalVariables::g_sAchievementBool, 4, 1);
  SetAchievement(GlobalVariables::g_sAchievementBool, 1, 1);
  // 77 is a marker: the hit makes the score 20, so a value still at 77 proves that the finished
  // achievement was not written. Achievement 2 is still open and does take the 20.
  SetAchievement(GlobalVariables::g_sAchievementCurVal, 1, 77);
  gm->getScoringValueBasedOnObjHit(eOBJECT_TYPE::FRUIT_SHOP);
  EXPECT_EQ(Achievement("AchievementCurrntVal", 4), 0);
  EXPECT_EQ(Achievement("AchievementCurrntVal", 1), 77);
  EXPECT_EQ(Achievement("AchievementCurrntVal", 2), 20);
}

TEST_F(LevelTest, KnockedPropShowsAFloatingScoreThatRisesFadesAndGoes) {
  LoadPlaying();
  gm->onObjectCollided(eOBJECT_TYPE::CART_WHEEL, {2, 0, 5});
  gm->onObjectCollided(eOBJECT_TYPE::FENCE, {4, 0, 5});
  std::vector<eng::GameObject*> scores;
  for (auto& o : engine.objects())
    if (o->name() == "Score" && !o->destroyMarked()) scores.push_back(o.get());
  // An assertion that stops the test, because the lines below index both entries.
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_EQ(scores[0]->GetComponent<eng::TextMesh3D>()->text, "+15");
  EXPECT_EQ(scores[1]->GetComponent<eng::TextMesh3D>()->text, "+10");
  // The display shows the total, 15 + 10, while each floating text shows the points of its own
  // hit.
  EXPECT_EQ(displayScore->GetComponent<eng::ScreenText>()->text, "25");
  // The reference turns false once the object is destroyed, which makes the last check possible.
  // The raw pointer in the vector would be left dangling by then.
  eng::Ref<eng::GameObject> first = scores[0];
  // The prop was hit at height 0. After 1.1 s its text is still there, one unit up, and a second
  // later it is gone.
  Seconds(1.1);
  ASSERT_TRUE(first);
  EXPECT_NEAR(first->transform().position().y, 1.0f, 1e-4f);
  Seconds(1.0);
  EXPECT_FALSE(first);
}

// The template is needed before any scoring happens: without it the hit gives no points, no task
// progress and no sound, not merely no text.
TEST_F(LevelTest, WithoutTheFloatingScoreTemplateHitsAreIgnored) {
  withScoreTemplate = false;
  LoadPlaying();
  Sounds();
  gm->onObjectCollided(eOBJECT_TYPE::FRUIT_SHOP, {0, 0, 0});
  EXPECT_EQ(game::GameplayManager::m_iCurrentScore, 0);
  EXPECT_EQ(tasks->mtFrist, 0);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(LevelTest, AnimalsScoreNothingButStillRewriteTheStoredScore) {
  LoadPlaying();
  gm->getScoringValueBasedOnObjHit(eOBJECT_TYPE::CART);
  // Both copies are falsified to 3 while the real score is 10. The lion adds 0, yet its hit writes
  // the score out again and so restores both to 10.
  prefs().SetInt("CurrentScoreForLevel", 3);
  SetAchievement(GlobalVariables::g_sAchievementCurVal, 2, 3);
  EXPECT_EQ(gm->getScoringValueBasedOnObjHit(eOBJECT_TYPE::JUNGLE_LION), "+0");
  EXPECT_EQ(prefs().GetInt("CurrentScoreForLevel"), 10);
  EXPECT_EQ(Achievement("AchievementCurrntVal", 2), 10);
}

// ------------------------------------------------------------ tasks --

TEST_F(LevelTest, TargetSetKindsSkipTasksWithoutATargetAnyTargetKindsDoNot) {
  prefs().SetInt("SelectedLevel", 1);  // village (1, 0, 0, 0)
  LoadPlaying();
  // The cart belongs to task 2, whose target is 0 in this level, and it checks for a target before
  // counting. The barricade belongs to the same task but counts regardless.
  gm->getScoringValueBasedOnObjHit(eOBJECT_TYPE::CART);
  EXPECT_EQ(tasks->mtSecond, 0);
  EXPECT_EQ(tasks->TASK[1], "0");
  gm->getScoringValueBasedOnObjHit(eOBJECT_TYPE::CITY_BARRICADE);
  EXPECT_EQ(tasks->mtSecond, 1);
  EXPECT_EQ(tasks->TASK[1], "1");  // a counter of 1 reaches a target of 0
  // The flags can no longer match (1, 0, 0, 0): the fruit shop does not complete the level.
  gm->getScoringValueBasedOnObjHit(eOBJECT_TYPE::FRUIT_SHOP);
  EXPECT_EQ(tasks->TASK[0], "1");
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);
}

TEST_F(LevelTest, ACounterStopsAtItsTarget) {
  prefs().SetInt("SelectedLevel", 10);  // village: 3 fruit shops
  LoadPlaying();
  // Five hits against a target of 3: the counter stops at 3 and the flag turns to "1", while the
  // score still gets 5 times 20. Three flags remain open, so the level goes on.
  for (int i = 0; i < 5; ++i) gm->getScoringValueBasedOnObjHit(eOBJECT_TYPE::FRUIT_SHOP);
  EXPECT_EQ(tasks->mtFrist, 3);
  EXPECT_EQ(tasks->TASK, (std::vector<std::string>{"1", "0", "0", "0"}));
  EXPECT_TRUE(Logged("1St Task Complete 0"));
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);
  EXPECT_EQ(game::GameplayManager::m_iCurrentScore, 100);  // points keep coming
}

// One completion case: the four targets of a level, the flags reached so far ("1" for done), and
// whether that pair wins in the given scene.
struct PatternCase {
  const char* scene;
  std::array<int, 4> targets;
  std::array<const char*, 4> flags;
  bool completes;
};

// GoogleTest finds this overload by the parameter's type and uses it to describe a failing case;
// without it the struct would be printed as raw bytes.
void PrintTo(const PatternCase& c, std::ostream* os) {
  *os << c.scene << " targets (" << c.targets[0] << ", " << c.targets[1] << ", " << c.targets[2] << ", "
      << c.targets[3] << ") flags " << c.flags[0] << c.flags[1] << c.flags[2] << c.flags[3];
}

// The second base adds GetParam to the ordinary level fixture, which TEST_P requires.
class CompletionRules : public LevelTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(CompletionRules, FlagsAgainstTheSceneAndTargetPattern) {
  const PatternCase& c = GetParam();
  LoadPlaying(c.scene);
  // Written after loading, so that these targets replace the ones the level came with.
  tasks->task1 = c.targets[0];
  tasks->task2 = c.targets[1];
  tasks->task3 = c.targets[2];
  tasks->task4 = c.targets[3];
  for (int i = 0; i < 4; ++i) tasks->TASK[static_cast<size_t>(i)] = c.flags[static_cast<size_t>(i)];
  gm->SetToTaskHandler(0, 0, 1);  // a counter advance that completes nothing
  // Comparing the two truth values covers both directions: a level that should win and does not,
  // and one that wins too early.
  EXPECT_EQ(gm->mGameState == eGAME_STATE::GameWinState, c.completes);
}

// Village levels fill their tasks from the first, jungle levels from the fourth. A partial pattern
// wins only with targets of exactly 1 and flags that match exactly: (0, 1, 1, 1) with flags 1111
// does not. Four targets of 1 or more win in any of the scenes tried when all flags are set, and
// for "Game" that is the one winning case.
INSTANTIATE_TEST_SUITE_P(
    Scenes, CompletionRules,
    ::testing::Values(PatternCase{"Jungle_Theme", {0, 0, 0, 1}, {"0", "0", "0", "1"}, true},
                      PatternCase{"Jungle_Theme", {0, 0, 1, 1}, {"0", "0", "1", "1"}, true},
                      PatternCase{"Jungle_Theme", {0, 1, 1, 1}, {"0", "1", "1", "1"}, true},
                      PatternCase{"Jungle_Theme", {0, 1, 1, 1}, {"1", "1", "1", "1"}, false},
                      PatternCase{"Jungle_Theme", {0, 0, 0, 2}, {"0", "0", "0", "1"}, false},
                      PatternCase{"Jungle_Theme", {2, 3, 4, 5}, {"1", "1", "1", "1"}, true},
                      PatternCase{"Jungle_Theme", {1, 0, 0, 0}, {"1", "0", "0", "0"}, false},
                      PatternCase{"Village_Theme", {1, 0, 0, 0}, {"1", "0", "0", "0"}, true},
                      PatternCase{"Village_Theme", {1, 1, 0, 0}, {"1", "1", "0", "0"}, true},
                      PatternCase{"Village_Theme", {1, 1, 1, 0}, {"1", "1", "1", "0"}, true},
                      PatternCase{"Village_Theme", {1, 1, 1, 0}, {"1", "1", "0", "0"}, false},
                      PatternCase{"Village_Theme", {0, 0, 0, 1}, {"0", "0", "0", "1"}, false},
                      PatternCase{"Village_Theme", {2, 0, 0, 0}, {"1", "0", "0", "0"}, false},
                      PatternCase{"Village_Theme", {3, 2, 1, 1}, {"1", "1", "1", "1"}, true},
                      PatternCase{"Game", {1, 0, 0, 0}, {"1", "0", "0", "0"}, false},
                      PatternCase{"Game", {1, 1, 1, 1}, {"1", "1", "1", "1"}, true},
                      PatternCase{"GameJungle", {0, 0, 0, 1}, {"0", "0", "0", "1"}, false}));

TEST_F(LevelTest, JungleSingleSunflowerLevelLogsBeforeItsCheck) {
  // The jungle counterpart of the fruit shop level: the single target sits in the fourth task, so
  // one sunflower wins.
  prefs().SetInt("SelectedLevel", 1);  // jungle (0, 0, 0, 1)
  LoadPlaying("Jungle_Theme");
  gm->getScoringValueBasedOnObjHit(eOBJECT_TYPE::JUNGLE_SUNFLOWER);
  EXPECT_TRUE(Logged("here 1 1"));
  EXPECT_EQ(gm->mGameState, eGAME_STATE::GameWinState);
}

// ------------------------------------------------------ achievements --

TEST_F(LevelTest, AchievementCheckUnlocksReachedOnesInAscendingOrder) {
  withAchievements = true;
  LoadPlaying();
  // Gives each achievement the same target and an empty count, so that just the values set
  // afterwards decide what unlocks.
  for (int n = 1; n <= 10; ++n) {
    SetAchievement(GlobalVariables::g_sAchievementTarget, n, 5);
    SetAchievement(GlobalVariables::g_sAchievementCurVal, n, 0);
  }
  // Set out of order on purpose, so that the order of unlocking has to come from the check and not
  // from the writes. Reaching the target of 5 is enough, while the 4 given to achievement 5 falls
  // one short.
  for (int n : {9, 3, 7}) SetAchievement(GlobalVariables::g_sAchievementCurVal, n, 5);
  SetAchievement(GlobalVariables::g_sAchievementCurVal, 5, 4);
  // An achievement already done is skipped even when its value is reached.
  SetAchievement(GlobalVariables::g_sAchievementCurVal, 6, 9);
  SetAchievement(GlobalVariables::g_sAchievementBool, 6, 1);
  engine.log().Clear();
  // A single frame must unlock all three; the check does not stop at the first one it finds.
  Frames(1);
  const int i3 = LineIndex("StartAnimationForAchievements 3");
  const int i7 = LineIndex("StartAnimationForAchievements 7");
  const int i9 = LineIndex("StartAnimationForAchievements 9");
  // With the first index known to be a real position, the two comparisons after it also prove that
  // the other lines were logged.
  ASSERT_GE(i3, 0);
  EXPECT_LT(i3, i7);
  EXPECT_LT(i7, i9);
  EXPECT_FALSE(Logged("StartAnimationForAchievements 6"));
  EXPECT_FALSE(Logged("StartAnimationForAchievements 5"));
  for (int n : {3, 7, 9}) EXPECT_EQ(Achievement("AchievementBoolVariables", n), 1) << n;
  EXPECT_EQ(Achievement("AchievementBoolVariables", 5), 0);
  // Once marked done they do not unlock again.
  engine.log().Clear();
  Frames(1);
  EXPECT_FALSE(Logged("StartAnimationForAchievements 3"));
}

TEST_F(LevelTest, AchievementCheckRunsOnlyInTimedPlayWithTheAchievementsComponent) {
  withAchievements = true;
  Load("Village_Theme");  // TaskState
  // No target is set here, so the unlock at the end relies on the first-run target of achievement
  // 8 being 5 or less. Until play begins the reached value is left waiting.
  SetAchievement(GlobalVariables::g_sAchievementCurVal, 8, 5);
  Frames(2);
  EXPECT_EQ(Achievement("AchievementBoolVariables", 8), 0);
  gm->InGameUIEnable();
  Frames(1);
  EXPECT_EQ(Achievement("AchievementBoolVariables", 8), 1);
}

TEST_F(LevelTest, WithoutTheAchievementsComponentNothingUnlocks) {
  LoadPlaying();
  // The same reached value that would unlock with the component present; both numbers are set, so
  // the missing component is the sole reason that nothing happens.
  SetAchievement(GlobalVariables::g_sAchievementTarget, 8, 5);
  SetAchievement(GlobalVariables::g_sAchievementCurVal, 8, 5);
  Frames(2);
  EXPECT_EQ(Achievement("AchievementBoolVariables", 8), 0);
}

// An achievement unlocks when its value is at least its target. If the targets were left at 0, a
// fresh count of 0 would already satisfy that, and all ten would unlock in the first frame.
TEST_F(LevelTest, FirstRunTargetsKeepAFreshLevelFromUnlockingEverything) {
  withAchievements = true;
  LoadPlaying();
  Frames(2);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(Achievement("AchievementBoolVariables", n), 0) << n;
  EXPECT_EQ(Achievement("AchievementTargetVal", 2), 500);
  EXPECT_EQ(Achievement("AchievementTargetVal", 10), 10);
}

// ------------------------------------------------- cars and bystanders --

TEST_F(LevelTest, CarsAndBystandersScoreOnlyInPlayButAlwaysCount) {
  LoadPlaying();
  gm->ScoringForCarAndHumanHit(true);
  gm->ScoringForCarAndHumanHit(false);
  // 45 is the sum of one car and one bystander hit in play.
  EXPECT_EQ(game::GameplayManager::m_iCurrentScore, 45);
  EXPECT_EQ(prefs().GetInt("CurrentScoreForLevel"), 45);
  EXPECT_EQ(Achievement("AchievementCurrntVal", 1), 45);

  gm->EnablePausePage();
  // While paused the same calls add no points, but they still count. Achievement 8 ends at 2, one
  // hit from play and one from the pause; achievement 9 ends at 3 because the enemy goat counts
  // towards it as well.
  gm->ScoringForCarAndHumanHit(true);
  gm->ScoringForCarAndHumanHit(false);
  gm->ScoringForGoatCollsion();
  EXPECT_EQ(game::GameplayManager::m_iCurrentScore, 45);
  EXPECT_EQ(Achievement("AchievementCurrntVal", 8), 2);
  EXPECT_EQ(Achievement("AchievementCurrntVal", 9), 3);
}

TEST_F(LevelTest, EnemyGoatScoresTwentyInPlay) {
  LoadPlaying();
  gm->ScoringForGoatCollsion();
  EXPECT_EQ(game::GameplayManager::m_iCurrentScore, 20);
  EXPECT_EQ(Achievement("AchievementCurrntVal", 9), 1);
  // The 20 points also reach the achievement that follows the score, as they do for props.
  EXPECT_EQ(Achievement("AchievementCurrntVal", 2), 20);
}
