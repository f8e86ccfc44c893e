#pragma once
// The closing summary of a run (--summary): the scenes it went through, the
// score of the last level played, and the coin wallet, the unlocked goats and
// the unlocked levels as they stood when the first level began (or at the
// start, when no level was played) and at the end.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Service.h"

namespace eng {
class Engine;
class PreferenceStore;
}  // namespace eng

namespace app {

// What the store says about the player's progress.
struct Progress {
  int coins = 0;   // "TotalScoreInGame"
  int goats = 0;   // "TotalGoatEnabled"
  int levels = 0;  // "UnlockedLevels"
  // The horse menus' wallet ("CoinsEarned") and unlocked characters ("totalCharsUnlocked").
  int horseCoins = 0;
  int horseChars = 0;
  int keys = 0;  // "totalKeys" (the endless run's keys)
  static Progress Read(const eng::PreferenceStore& prefs);
  bool operator==(const Progress&) const = default;
};

// The endless run's line: the last run's distance and coins, the best
// distance at the end, and the run keys and the coin wallet from before the
// first run to the end.
struct EndlessRun {
  int distance = 0, coins = 0;
  int keysBefore = 0, walletBefore = 0;
  bool before = false;  // keysBefore and walletBefore were taken when the run scene loaded
};

// Notes the active scene at the end of every frame (a scene is listed again
// only when the run comes back to it from another one), and the progress at
// the end of the first frame of the first level scene (a scene with a level
// controller).
class SceneTrail : public eng::Service {
 public:
  void OnPhase(eng::Phase phase, eng::Engine& engine) override;
  // Returns true when `scene` starts a new entry of the trail.
  bool Note(const std::string& scene);
  const std::vector<std::string>& scenes() const { return scenes_; }
  const std::optional<Progress>& atFirstLevel() const { return atFirstLevel_; }
  const std::optional<EndlessRun>& endless() const { return endless_; }

 private:
  void NoteRun(eng::Engine& engine);
  std::vector<std::string> scenes_;
  std::optional<Progress> atFirstLevel_;
  std::optional<EndlessRun> endless_;
};

struct RunSummary {
  std::vector<std::string> scenes;
  int levelScore = 0;  // "CurrentScoreForLevel": the score of the last level played
  bool playedALevel = false;
  Progress before, after;
  // The horse menus' line, only for a run that visited one of their scenes:
  // the character sent to play ("" when none) and the wallet and count from
  // before the first scene to the end.
  bool visitedHorseMenus = false;
  std::string horseCharacter;
  Progress atStart;
  // Set only when an endless run took place; the store's values at the end.
  std::optional<EndlessRun> endless;
  int endlessBest = 0, endlessKeys = 0, endlessKeysAtStart = 0, walletAtStart = 0;
};

// Whether `scene` is one of the horse menus' scenes.
bool IsHorseMenuScene(const std::string& scene);

// The run's summary from the trail and the store at the end; `atStart` is
// the progress before the first scene.
RunSummary Summarise(const SceneTrail& trail, const eng::PreferenceStore& prefs, const Progress& atStart);

// Lines that all begin with "summary: " (see README.md).
std::string FormatSummary(const RunSummary& s);

// The ad manager's line, only when it ran: "summary: ads: launch N, config
// loaded|defaults, interstitials S, rewarded R (paid P), banner top|rect|none".
std::string AdsSummaryLine(eng::Engine& engine);

}  // namespace app
