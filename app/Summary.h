#pragma once
// The closing summary of a run (--summary): the scenes it went through, the
// score of the last level played, and the coin wallet, the unlocked goats and
// the unlocked levels before the first scene and at the end.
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
  static Progress Read(const eng::PreferenceStore& prefs);
};

// Notes the active scene at the end of every frame; a scene is listed again
// only when the run comes back to it from another one.
class SceneTrail : public eng::Service {
 public:
  void OnPhase(eng::Phase phase, eng::Engine& engine) override;
  void Note(const std::string& scene);
  const std::vector<std::string>& scenes() const { return scenes_; }

 private:
  std::vector<std::string> scenes_;
};

struct RunSummary {
  std::vector<std::string> scenes;
  int levelScore = 0;  // "CurrentScoreForLevel": the score of the last level played
  Progress before, after;
};

// Lines of the form "summary: ..." (see README.md).
std::string FormatSummary(const RunSummary& s);

}  // namespace app
