#pragma once
// The level-complete page of a goat level (GameplayManager::LevelComplete).
// The level controller shows it 1.5 s after the last task was done. Shown, it
// turns the level score and the remaining time into coins for the wallet,
// counts the completion, unlocks the following level, reports the page action
// and slides its elements in. Its own button test answers Next, Home, More
// games and the 500-coin video; the back key acts as Home.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ads/AdManager.h"

namespace game {

class LevelCompleteHandler : public eng::Component {
 public:
  static constexpr float kBonusPerSecond = 5.0f;
  static constexpr int kVideoReward = 500;

  // Page elements (screen textures; the three displays are screen texts).
  eng::Ref<eng::GameObject> lc_BG, lc_Title, lc_TitleStrip, lc_ScoreStrip, lc_ScoreDisplay,
      lc_TimeBonusDisplay, lc_TotalScoreDisplay;
  eng::Ref<eng::GameObject> lc_Next, lc_Home, lc_MoreGame, lc_WatchVideo500;

  int currentScore = 0;
  int totalPointsScored = 0;  // a 16-bit value
  float f_delay = 0.0f;       // running delay of the entry, seconds

  void OnEnable() override;
  void Start() override;
  void Update() override;

  // Shown: the score work (once per page), then the entry.
  void DefaultSetting();
  // The completion counter of the loaded scene + 1.
  void SetToNextTask();
  void EntryAniamtion();
  void EntryAniamtionComplete();
  // The page's button test at a pointer position in screen pixels.
  void InputHandler(glm::vec2 pos);

  // The reward of the watch-video button: made at its first use and kept for
  // the process. It holds nothing of a scene: a completed video adds 500 to
  // the stored wallet of the running game, a skipped one adds nothing.
  static const AdManager::RewardVideoCallback& RewardCallback();

  static void Describe(eng::TypeInfo<LevelCompleteHandler>& t);

 private:
  bool Hit(const eng::Ref<eng::GameObject>& button, glm::vec2 pos) const;
  void Feedback(const eng::Ref<eng::GameObject>& button);
  void Home();
  bool scored_ = false;
};

}  // namespace game
