#pragma once
// Game state that outlives a single scene.
//
// How these statics work: every field is a plain `static inline` member, so
// there is exactly one copy for the whole process. The start values below hold
// from process start until game code assigns something else; nothing resets
// them -- not a scene load, not a new engine. Only a restart of the process
// brings the start values back (tests that change a field put it back
// themselves).
//
// The persisted key names, the totals and the button tags are never written,
// so they are const: a stray assignment to a key name would silently move the
// player's progress to another key.
#include <string>

#include "game/core/GameEnumerations.h"

namespace game {

struct GlobalVariables {
  // ---- state, read and written directly by name ----
  // Mode and theme of the next level; the menu scene's start sets both back.
  static inline eGAMEPLAY_MODE mGamePlayMode = eGAMEPLAY_MODE::TIMETRAIL;
  static inline eGAME_THEME mGameTheme = eGAME_THEME::VILLAGE;
  // Scene the loading hand-off loads next.
  static inline std::string g_sSceneToBeLoaded = "GoatSelectionScene";
  // Goat shown in the next level, 1 to g_iTotalGoatCharacters.
  static inline int g_iCurrentGoatSelected = 1;
  // Input lock: while true the level's and the menu's hit tests ignore touches.
  static inline bool g_bIsAnimationAvaliable = true;
  // False while the goat walks backwards or rides a vehicle.
  static inline bool g_bIsMoveBack = true;

  // ---- totals ----
  static inline const int g_iTotalGoatCharacters = 5;
  static inline const int g_iTotalThemes = 3;

  // ---- persisted key names ----
  static inline const std::string g_sTotalPointsScored = "TotalScoreInGame";  // coin wallet
  static inline const std::string g_sCurrentScore = "CurrentScoreForLevel";
  static inline const std::string g_sEnabledGoat = "TotalGoatEnabled";
  static inline const std::string g_sEnabledTheme = "TotalThemeEnabled";
  // Prefixes of the per-achievement keys; see AchievementKey.
  static inline const std::string g_sAchievementBool = "AchievementBoolVariables";
  static inline const std::string g_sAchievementCurVal = "AchievementCurrntVal";
  static inline const std::string g_sAchievementTarget = "AchievementTargetVal";

  // The key of achievement `number` (1 to 10) under one of the prefixes above:
  // the prefix directly followed by the decimal number ("AchievementCurrntVal10").
  static std::string AchievementKey(const std::string& prefix, int number);

  // ---- click tags of the screen buttons ----
  static inline const std::string g_sMenu_PlayButton = "MenuPagePlayButton";
  static inline const std::string g_sMenu_SettingsButton = "SettingsButton";
  static inline const std::string g_sMenu_GiftButton = "GiftButton";
  static inline const std::string g_sMenu_CharacterSelectionButton = "CharacterSelectionButton";
  static inline const std::string g_sMoreGamesButton = "MoreGames";
  static inline const std::string g_sNextGoatButton = "MoveToNextGoat";
  static inline const std::string g_sPrevGoatButton = "MoveToPrevGoat";
  static inline const std::string g_sGoatSelectionBackBtn = "GoatSelectionBackBtn";
  static inline const std::string g_sJungleThemeButton = "JungleThemeButton";
  static inline const std::string g_sVillageThemeButton = "VillageThemeButton";
  static inline const std::string g_sCityThemeButton = "CityThemeButton";
  static inline const std::string g_sTheme_BackButton = "ThemeSelectionBackButton";
  static inline const std::string g_sFreeRoamButton = "Free_RoamButton";
  static inline const std::string g_sTimeTrialButton = "Time_TrialButton";
  static inline const std::string g_sModeCloseButton = "ModeCloseButton";
  static inline const std::string g_sSettingsCloseButton = "SettingsPageClose";
  static inline const std::string g_sGiftCloseButton = "GiftPageClose";
  static inline const std::string g_sPauseButton = "PauseButton";
  static inline const std::string g_sPauseClose = "PauseCloseButton";
  static inline const std::string g_sRetryButton = "RetryButton";
  static inline const std::string g_sHomeButton = "GamePlayHome";
  static inline const std::string g_sFBButton = "GamePlayFB";
  static inline const std::string g_sWhatsAppBtn = "GameplayWhatsapp";
  static inline const std::string g_sTwitterBtn = "GamePlayTwitter";
  static inline const std::string g_sMessangerBtn = "MessangerBtn";
  static inline const std::string g_sgPlusBtn = "gPlusBtn";
  static inline const std::string g_sSoundButton = "SoundButton";
};

}  // namespace game
