#pragma once
// The time-up page of a goat level (GameplayManager::TimeOut), shown by the
// level controller 1.5 s after the level was lost. At its first showing it
// turns the level score and the remaining time into coins for the wallet;
// every showing reports the page action and slides the elements in under the
// input lock. The level controller hit-tests its buttons (Retry, Home, More
// games, share); the page itself answers the back key, as Retry.
//
// The page stands active in the scene at load, so that the level controller
// finds its buttons by name. Being enabled then is not a showing: only an
// enable while the level is lost (or with no level controller at all) is.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class TimeUpHandler : public eng::Component {
 public:
  static constexpr float kBonusPerSecond = 50.0f;

  eng::Ref<eng::GameObject> mg_BG, mg_Title, mg_TitleStrip, mg_ScoreStrip, lc_ScoreDisplay,
      lc_TimeBonusDisplay, lc_TotalScoreDisplay;
  eng::Ref<eng::GameObject> mg_Retry, mg_Home, mg_MG, mg_FB, lc_WatchVideo500;

  int currentScore = 0;
  int totalPointsScored = 0;  // a 16-bit value
  float f_delay = 0.0f;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  // The score work of the first showing.
  void ScoreWork();
  void AniamteButtons();
  void disableTouch();

  // Whether the page is being shown now: the level is lost, or there is no
  // level controller.
  static bool Showing();

  static void Describe(eng::TypeInfo<TimeUpHandler>& t);

 private:
  bool scored_ = false;
};

}  // namespace game
