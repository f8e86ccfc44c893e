// Start values and texts of the process-wide state and key names, and the
// enumeration values every level and menu relies on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "WorldFixture.h"
#include "game/core/GameEnumerations.h"
#include "game/core/GameEnums.h"
#include "game/core/GlobalVariables.h"

using game::GameEnums;
using game::GlobalVariables;

namespace {

using TextTable = std::vector<std::pair<const std::string*, const char*>>;

// Compares the game's shared names, start values and enumerator numbers with literals written out
// here, so a changed constant fails a test. Name tables pass through ExpectTexts, which reads the
// strings through pointers and labels a mismatch with its row, counted from 0. The state fields
// are writable and shared by the whole process, so the test of their start values holds just as
// long as other tests put back what they change. GlobalVariablesWorldTest does that in its
// destructor.
void ExpectTexts(const TextTable& table) {
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(*table[i].first, table[i].second) << "row " << i;
}

}  // namespace

// No test in this binary leaves a state field changed, so these are the values
// the process started with.
TEST(GlobalVariablesTest, StateStartsWithItsStartValues) {
  // Neither start value is the enumerator 0: TIMETRAIL and VILLAGE are both 1. Plain zeroing would
  // give FREE_ROAM and JUNGLE instead.
  EXPECT_EQ(GlobalVariables::mGamePlayMode, game::eGAMEPLAY_MODE::TIMETRAIL);
  EXPECT_EQ(GlobalVariables::mGameTheme, game::eGAME_THEME::VILLAGE);
  EXPECT_EQ(GlobalVariables::g_sSceneToBeLoaded, "GoatSelectionScene");
  EXPECT_EQ(GlobalVariables::g_iCurrentGoatSelected, 1);
  EXPECT_TRUE(GlobalVariables::g_bIsAnimationAvaliable);
  EXPECT_TRUE(GlobalVariables::g_bIsMoveBack);
  // The two totals are not among the fields that GlobalVariablesWorldTest writes and restores. A
  // test that changes them has to put them back itself.
  EXPECT_EQ(GlobalVariables::g_iTotalGoatCharacters, 5);
  EXPECT_EQ(GlobalVariables::g_iTotalThemes, 3);
}

// Spelling counts to the letter, as in "AchievementCurrntVal": a value stored under one key is not
// found under a corrected one.
TEST(GlobalVariablesTest, PersistedKeyNames) {
  ExpectTexts({
      {&GlobalVariables::g_sTotalPointsScored, "TotalScoreInGame"},
      {&GlobalVariables::g_sCurrentScore, "CurrentScoreForLevel"},
      {&GlobalVariables::g_sEnabledGoat, "TotalGoatEnabled"},
      {&GlobalVariables::g_sEnabledTheme, "TotalThemeEnabled"},
      {&GlobalVariables::g_sAchievementBool, "AchievementBoolVariables"},
      {&GlobalVariables::g_sAchievementCurVal, "AchievementCurrntVal"},
      {&GlobalVariables::g_sAchievementTarget, "AchievementTargetVal"},
  });
}

// The texts cannot be derived from the field names: g_sHomeButton is "GamePlayHome" and
// g_sTimeTrialButton is "Time_TrialButton". Capitals vary as well, as in "GamePlayFB" and
// "GameplayWhatsapp", so the pairs are spelled out in full.
TEST(GlobalVariablesTest, ButtonTags) {
  ExpectTexts({
      {&GlobalVariables::g_sMenu_PlayButton, "MenuPagePlayButton"},
      {&GlobalVariables::g_sMenu_SettingsButton, "SettingsButton"},
      {&GlobalVariables::g_sMenu_GiftButton, "GiftButton"},
      {&GlobalVariables::g_sMenu_CharacterSelectionButton, "CharacterSelectionButton"},
      {&GlobalVariables::g_sMoreGamesButton, "MoreGames"},
      {&GlobalVariables::g_sNextGoatButton, "MoveToNextGoat"},
      {&GlobalVariables::g_sPrevGoatButton, "MoveToPrevGoat"},
      {&GlobalVariables::g_sGoatSelectionBackBtn, "GoatSelectionBackBtn"},
      {&GlobalVariables::g_sJungleThemeButton, "JungleThemeButton"},
      {&GlobalVariables::g_sVillageThemeButton, "VillageThemeButton"},
      {&GlobalVariables::g_sCityThemeButton, "CityThemeButton"},
      {&GlobalVariables::g_sTheme_BackButton, "ThemeSelectionBackButton"},
      {&GlobalVariables::g_sFreeRoamButton, "Free_RoamButton"},
      {&GlobalVariables::g_sTimeTrialButton, "Time_TrialButton"},
      {&GlobalVariables::g_sModeCloseButton, "ModeCloseButton"},
      {&GlobalVariables::g_sSettingsCloseButton, "SettingsPageClose"},
      {&GlobalVariables::g_sGiftCloseButton, "GiftPageClose"},
      {&GlobalVariables::g_sPauseButton, "PauseButton"},
      {&GlobalVariables::g_sPauseClose, "PauseCloseButton"},
      {&GlobalVariables::g_sRetryButton, "RetryButton"},
      {&GlobalVariables::g_sHomeButton, "GamePlayHome"},
      {&GlobalVariables::g_sFBButton, "GamePlayFB"},
      {&GlobalVariables::g_sWhatsAppBtn, "GameplayWhatsapp"},
      {&GlobalVariables::g_sTwitterBtn, "GamePlayTwitter"},
      {&GlobalVariables::g_sMessangerBtn, "MessangerBtn"},
      {&GlobalVariables::g_sgPlusBtn, "gPlusBtn"},
      {&GlobalVariables::g_sSoundButton, "SoundButton"},
  });
}

TEST(GlobalVariablesTest, AchievementKeysAppendTheNumberWithoutSeparator) {
  // The prefix is a pointer to the real field, so the test follows the shared string and not a
  // copy of its text.
  struct Case {
    const std::string* prefix;
    int number;
    const char* key;
  };
  // Numbers are added without padding: 1 ends in "1", not "01", and 10 ends in "10". The key for 1
  // is therefore the beginning of the key for 10, so keys must be compared whole and not by
  // prefix.
  const Case cases[] = {
      {&GlobalVariables::g_sAchievementCurVal, 10, "AchievementCurrntVal10"},
      {&GlobalVariables::g_sAchievementCurVal, 1, "AchievementCurrntVal1"},
      {&GlobalVariables::g_sAchievementBool, 1, "AchievementBoolVariables1"},
      {&GlobalVariables::g_sAchievementBool, 10, "AchievementBoolVariables10"},
      {&GlobalVariables::g_sAchievementTarget, 7, "AchievementTargetVal7"},
      {&GlobalVariables::g_sAchievementTarget, 10, "AchievementTargetVal10"},
  };
  for (const Case& c : cases) EXPECT_EQ(GlobalVariables::AchievementKey(*c.prefix, c.number), c.key);
}

// Similar fields have separate keys: Keys is "Keys" while keysNumber is "totalKeys", and Coins is
// "CoinsEarned" while totalCoinsNSR is "totalcoins". Swapping two of them would read another value
// without any compile error.
TEST(GameEnumsTest, KeyNamesInOrder) {
  ExpectTexts({
      {&GameEnums::Distance, "Distanceata"},
      {&GameEnums::Coins, "CoinsEarned"},
      {&GameEnums::Char2Unlocked, "char2data"},
      {&GameEnums::Char3Unlocked, "char3data"},
      {&GameEnums::IsAppStart, "something"},
      {&GameEnums::Keys, "Keys"},
      {&GameEnums::TotalUnlockedChars, "totalCharsUnlocked"},
      {&GameEnums::keysNumber, "totalKeys"},
      {&GameEnums::bestDistanceNSR, "bestDist"},
      {&GameEnums::totalCoinsNSR, "totalcoins"},
  });
}

TEST(GameEnumerationsTest, MemberValues) {
  using game::eGAME_CONTROLLER;
  using game::eGAME_STATE;
  using game::eGAME_THEME;
  using game::eGAMEPLAY_MODE;
  // The casts let four enumeration types share one table. Fixing the numbers guards against
  // reordering: a member inserted before PauseState without explicit values would move PauseState
  // from 1 to 2 and shift those after it.
  const std::vector<std::pair<int, int>> values = {
      {static_cast<int>(eGAMEPLAY_MODE::FREE_ROAM), 0},
      {static_cast<int>(eGAMEPLAY_MODE::TIMETRAIL), 1},
      {static_cast<int>(eGAME_THEME::JUNGLE), 0},
      {static_cast<int>(eGAME_THEME::VILLAGE), 1},
      {static_cast<int>(eGAME_THEME::CITY), 2},
      {static_cast<int>(eGAME_CONTROLLER::Character), 0},
      {static_cast<int>(eGAME_CONTROLLER::Car), 1},
      {static_cast<int>(eGAME_CONTROLLER::Bike), 2},
      {static_cast<int>(eGAME_STATE::InitialState), 0},
      {static_cast<int>(eGAME_STATE::PauseState), 1},
      {static_cast<int>(eGAME_STATE::GameOverState), 2},
      {static_cast<int>(eGAME_STATE::PlayState), 3},
      {static_cast<int>(eGAME_STATE::InstructionState), 4},
      {static_cast<int>(eGAME_STATE::GameWinState), 5},
      {static_cast<int>(eGAME_STATE::ShowAchievement), 6},
      {static_cast<int>(eGAME_STATE::CameraChangeState), 7},
      {static_cast<int>(eGAME_STATE::AchievementAnimation), 8},
      {static_cast<int>(eGAME_STATE::TaskState), 9},
  };
  // The row counts through the whole table, not within one enumeration: PlayState has value 3 but
  // is reported as row 11.
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].first, values[i].second) << "row " << i;
}

// What game code writes stays written: neither a scene load nor a new engine
// puts the start values back.
class GlobalVariablesWorldTest : public WorldTest {
 protected:
  // Restoring here and not at the end of the test body matters because a failed ASSERT leaves the
  // body early, while the destructor still runs. The values must match those in
  // StateStartsWithItsStartValues, which may run later when tests are shuffled or repeated.
  ~GlobalVariablesWorldTest() override {
    GlobalVariables::mGamePlayMode = game::eGAMEPLAY_MODE::TIMETRAIL;
    GlobalVariables::mGameTheme = game::eGAME_THEME::VILLAGE;
    GlobalVariables::g_sSceneToBeLoaded = "GoatSelectionScene";
    GlobalVariables::g_iCurrentGoatSelected = 1;
    GlobalVariables::g_bIsAnimationAvaliable = true;
    GlobalVariables::g_bIsMoveBack = true;
  }
};

TEST_F(GlobalVariablesWorldTest, WrittenStateOutlivesSceneLoadsAndEngines) {
  engine.scenes().Register("A", [](eng::Engine& e) { e.CreateObject("a"); });
  engine.scenes().Register("B", [](eng::Engine& e) { e.CreateObject("b"); });
  // A scene is already loaded before the writes, so loading "B" afterwards is a real change from
  // one scene to another.
  ASSERT_TRUE(engine.LoadSceneNow("A"));
  // The six values written here all differ from their start values, so a reset of any one field
  // would show up below.
  GlobalVariables::mGamePlayMode = game::eGAMEPLAY_MODE::FREE_ROAM;
  GlobalVariables::mGameTheme = game::eGAME_THEME::CITY;
  GlobalVariables::g_sSceneToBeLoaded = "Jungle_Theme";
  GlobalVariables::g_iCurrentGoatSelected = 4;
  GlobalVariables::g_bIsAnimationAvaliable = false;
  GlobalVariables::g_bIsMoveBack = false;

  ASSERT_TRUE(engine.LoadSceneNow("B"));
  // Lets a frame pass in the new scene; the engine built and destroyed next covers start-up and
  // teardown as well.
  engine.Step(1.0 / 64);
  { eng::Engine other; }

  // The fields are static and belong to the process, so neither engine owns them and the written
  // values must still be there.
  EXPECT_EQ(GlobalVariables::mGamePlayMode, game::eGAMEPLAY_MODE::FREE_ROAM);
  EXPECT_EQ(GlobalVariables::mGameTheme, game::eGAME_THEME::CITY);
  EXPECT_EQ(GlobalVariables::g_sSceneToBeLoaded, "Jungle_Theme");
  EXPECT_EQ(GlobalVariables::g_iCurrentGoatSelected, 4);
  EXPECT_FALSE(GlobalVariables::g_bIsAnimationAvaliable);
  EXPECT_FALSE(GlobalVariables::g_bIsMoveBack);
}
