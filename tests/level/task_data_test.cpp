// The level data of the two timed scenes and the task reset.
#include <array>

#include "level/LevelFixture.h"

using game::eGAME_STATE;
using game::eOBJECT_TYPE;
using game::TaskHandler;

namespace {

struct Theme {
  const char* scene;
  const TaskHandler::LevelTable& (*table)();
  std::array<int, 4> maxima;
  std::array<eOBJECT_TYPE, 4> kinds;         // what each task counts in this scene
  std::vector<std::array<int, 4>> patterns;  // 0/1 patterns the scene completes on
};

const Theme kThemes[] = {
    {"Village_Theme",
     &TaskHandler::VillageLevels,
     {TaskHandler::kVillageMaxFruitShops, TaskHandler::kVillageMaxCarts, TaskHandler::kVillageMaxBananaTrees,
      TaskHandler::kVillageMaxSunflowers},
     {eOBJECT_TYPE::FRUIT_SHOP, eOBJECT_TYPE::CART, eOBJECT_TYPE::BANANA_TREE, eOBJECT_TYPE::SUNFLOWER},
     {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, 0}}},
    {"Jungle_Theme",
     &TaskHandler::JungleLevels,
     {TaskHandler::kJungleMaxGreenPlants, TaskHandler::kJungleMaxRedFlowers,
      TaskHandler::kJungleMaxBananaTrees, TaskHandler::kJungleMaxSunflowers},
     {eOBJECT_TYPE::JUNGLE_GREENPLANT, eOBJECT_TYPE::JUNGLE_REDFLOWER, eOBJECT_TYPE::JUNGLE_BANANA_TREE,
      eOBJECT_TYPE::JUNGLE_SUNFLOWER},
     {{0, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 1}}},
};

// Gathers one row from the four columns. The level is zero-based here, so stored level 6 is row 5.
std::array<int, 4> Targets(const TaskHandler::LevelTable& t, size_t level) {
  return {t.first[level], t.second[level], t.third[level], t.fourth[level]};
}

}  // namespace

TEST(LevelData, BothThemesHaveTheSameFifteenOrMoreLevelsEachCompletableWithinTheScene) {
  // EveryLevel plays levels 1 to 15 in both scenes, so each table needs at least that many rows.
  EXPECT_GE(TaskHandler::LevelCount(), 15);
  for (const Theme& theme : kThemes) {
    SCOPED_TRACE(theme.scene);
    const TaskHandler::LevelTable& t = theme.table();
    const size_t n = t.time.size();
    // The time column sets the row count, and the others must match it because one index reads all
    // five.
    EXPECT_EQ(static_cast<int>(n), TaskHandler::LevelCount());
    EXPECT_EQ(t.first.size(), n);
    EXPECT_EQ(t.second.size(), n);
    EXPECT_EQ(t.third.size(), n);
    EXPECT_EQ(t.fourth.size(), n);
    for (size_t level = 0; level < n; ++level) {
      SCOPED_TRACE("level " + std::to_string(level + 1));
      const auto targets = Targets(t, level);
      bool allSet = true;
      for (int k = 0; k < 4; ++k) {
        EXPECT_GE(targets[k], 0);
        EXPECT_LE(targets[k], theme.maxima[k]) << "task " << k + 1;
        allSet = allSet && targets[k] >= 1;
      }
      // A row passes in one of two ways: all four targets are at least 1, or the row equals a
      // listed pattern exactly. In the village {2, 1, 1, 1} passes the first way and {1, 1, 0, 0}
      // the second, while {2, 0, 0, 0} passes neither.
      bool listed = false;
      for (const auto& p : theme.patterns) listed = listed || p == targets;
      EXPECT_TRUE(allSet || listed);
      EXPECT_GT(t.time[level], 0.0f);
    }
  }
}

// The parameters are the index into kThemes and the one-based level number.
class EveryLevel : public LevelTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

// Knocking over what the briefing asks for completes each level, and the level
// does not complete one prop earlier.
TEST_P(EveryLevel, CompletesWhenItsTargetsAreKnockedOver) {
  const Theme& theme = kThemes[std::get<0>(GetParam())];
  const int level = std::get<1>(GetParam());
  // Stored before loading, because the task reset reads the selected level while the scene starts.
  prefs().SetInt("SelectedLevel", level);
  LoadPlaying(theme.scene);
  ASSERT_EQ(tasks->currentTaskIndex, level - 1);
  const auto targets = Targets(theme.table(), static_cast<size_t>(level - 1));
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::array<int, 4>{tasks->task1, tasks->task2, tasks->task3, tasks->task4}), targets);

  // Finds the last task that has a target, since the winning hit must land on a task that still
  // counts. {1, 1, 0, 0} gives 1, and a row of zeros would give -1 and stop at the assertion.
  int lastTask = 3;
  while (lastTask >= 0 && targets[static_cast<size_t>(lastTask)] == 0) --lastTask;
  ASSERT_GE(lastTask, 0);
  for (int k = 0; k <= lastTask; ++k) {
    // Holds back one hit on the last task. Targets {2, 1, 1, 1} give 2, 1, 1 and 0 hits here, and
    // the single hit after the loop completes the level.
    const int hits = targets[static_cast<size_t>(k)] - (k == lastTask ? 1 : 0);
    for (int i = 0; i < hits; ++i) gm->getScoringValueBasedOnObjHit(theme.kinds[static_cast<size_t>(k)]);
  }
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);
  gm->getScoringValueBasedOnObjHit(theme.kinds[static_cast<size_t>(lastTask)]);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::GameWinState);
}

// Range leaves out its end value, so this runs levels 1 to 15 in each scene, 30 cases in all.
INSTANTIATE_TEST_SUITE_P(BothThemes, EveryLevel,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Range(1, 16)),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, which gives
                           // names such as Jungle_7.
                           return std::string(std::get<0>(info.param) == 0 ? "Village" : "Jungle") + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

// -------------------------------------------------------------- reset --

TEST_F(LevelTest, ResetCopiesTheSelectedLevelAndWritesTheFirstRows) {
  // The two stored numbers differ, so the checks below can tell the selected level from the
  // completion counter.
  prefs().SetInt("SelectedLevel", 6);
  prefs().SetInt("taskIndex", 4);
  Load("Village_Theme");
  EXPECT_EQ(tasks->currentTaskIndex, 5);
  EXPECT_EQ((std::array<int, 4>{tasks->task1, tasks->task2, tasks->task3, tasks->task4}),
            Targets(TaskHandler::VillageLevels(), 5));
  EXPECT_EQ(gm->UIGUIText[0]->text, "0 / " + std::to_string(tasks->task1));
  EXPECT_EQ(gm->UIGUIText[3]->text, "0 / " + std::to_string(tasks->task4));
  EXPECT_TRUE(Logged("taskIndex 4"));
  EXPECT_TRUE(Logged("reset task5"));
  EXPECT_EQ(tasks->mtFrist + tasks->mtSecond + tasks->mtThird + tasks->mtFourth, 0);
}

TEST_F(LevelTest, TheJungleSceneReadsItsOwnCompletionCounter) {
  prefs().SetInt("taskIndex", 4);
  // Differs from the village counter above, so the logged number shows which key was read.
  prefs().SetInt("taskIndex_Jungle", 2);
  prefs().SetInt("SelectedLevel", 1);
  Load("Jungle_Theme");
  EXPECT_TRUE(Logged("taskIndex_Jungle 2"));
  EXPECT_EQ(tasks->task4, 1);
}

TEST_F(LevelTest, MissingCompletionCountersAreCreatedAtZero) {
  Load("Village_Theme");
  EXPECT_TRUE(prefs().HasKey("taskIndex"));
  EXPECT_TRUE(prefs().HasKey("taskIndex_Jungle"));
  // The default of -1 would come back for a missing key, so 0 proves that a value was stored.
  EXPECT_EQ(prefs().GetInt("taskIndex", -1), 0);
}

TEST_F(LevelTest, AStoredLevelOutsideTheDataIsClampedAndLogged) {
  struct Case {
    int stored;  // 0: the key is missing
    int index;
  };
  for (const Case c : {Case{99, TaskHandler::LevelCount() - 1}, Case{-3, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.stored);
    engine.log().Clear();
    if (c.stored == 0)
      prefs().DeleteKey("SelectedLevel");
    else
      prefs().SetInt("SelectedLevel", c.stored);
    LoadPlaying("Village_Theme");
    EXPECT_EQ(tasks->currentTaskIndex, c.index);
    EXPECT_TRUE(
        engine.log().Contains("reset task: SelectedLevel " + std::to_string(c.stored) + " is outside"));
    // The store then names the level played, which the win unlocks from.
    EXPECT_EQ(prefs().GetInt("SelectedLevel", -1), c.index + 1);
    EXPECT_EQ(tasks->task1, TaskHandler::VillageLevels().first[static_cast<size_t>(c.index)]);
    // Scoring on the clamped level works as usual.
    gm->getScoringValueBasedOnObjHit(eOBJECT_TYPE::FRUIT_SHOP);
    EXPECT_EQ(tasks->mtFrist, 1);
  }
}

TEST_F(LevelTest, ASceneWithoutLevelDataPlaysWithNoTargets) {
  engine.scenes().Register("EmptyTasks", [this](eng::Engine& e) {
    gm = e.CreateObject("GameplayManager")->AddComponent<game::GameplayManager>();
    tasks = e.CreateObject("TaskHandler")->AddComponent<TaskHandler>();
  });
  // Level 3 is a valid choice where a table exists, so the zero targets come from the absent data
  // and not from clamping.
  prefs().SetInt("SelectedLevel", 3);
  Load("EmptyTasks");
  EXPECT_EQ(tasks->task1 + tasks->task2 + tasks->task3 + tasks->task4, 0);
  EXPECT_TRUE(Logged("reset task: no level data in this scene; every target is 0"));
  // Called directly, because the scene registered above builds no briefing page to confirm.
  gm->InGameUIEnable();
  gm->getScoringValueBasedOnObjHit(eOBJECT_TYPE::CITY_BICYCLE);  // any-target kind
  EXPECT_EQ(tasks->TASK[0], "1");
}
