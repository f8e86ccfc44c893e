#pragma once
// A rate button on a page: it opens the rate pop-up and stays
// non-interactive once the player has rated.
#include "engine/core/Component.h"
#include "game/ads/popups/RatePopHandler.h"

namespace game {

class RateBtnHandler : public eng::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void RateClicked();
  void SuccessCallBack();
  void FailCallBack();

 private:
  void SetInteractable(bool on);
  RatePopHandler::SuccessEvent::Id subscription_ = 0;
};

}  // namespace game
