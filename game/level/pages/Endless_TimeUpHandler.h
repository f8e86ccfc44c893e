#pragma once
// The time-up page laid out for a distance run (distance, coins collected,
// best distance). It does no score work; it only slides in like the level's
// time-up page, reports the page action and answers the back key as Retry
// when a level controller has the level lost. No scene shows it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class Endless_TimeUpHandler : public eng::Component {
 public:
  eng::Ref<eng::GameObject> mg_BG, mg_Title, mg_TitleStrip, mg_ScoreStrip, mg_Distance, mg_CoinsCollected,
      mg_BestDistance, mg_FB, mg_Home, mg_Retry, mg_MG, lc_WatchVideo500;
  float f_delay = 0.0f;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void AniamteButtons();
  void disableTouch();

  static void Describe(eng::TypeInfo<Endless_TimeUpHandler>& t);
};

}  // namespace game
