#include "game/ads/popups/RateBtnHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"

namespace game {

void RateBtnHandler::OnEnable() {
  eng::Ref<RateBtnHandler> self(this);
  subscription_ = RatePopHandler::RateSuccessCallBack.Add([self] {
    if (RateBtnHandler* b = self.get()) b->SuccessCallBack();
  });
}

void RateBtnHandler::OnDisable() {
  RatePopHandler::RateSuccessCallBack.Remove(subscription_);
  subscription_ = 0;
}

void RateBtnHandler::Start() {
  if (prefs().GetString("IsRated", "false") == "true") {
    SetInteractable(false);
    return;
  }
  SetInteractable(true);
  if (auto* b = GetComponent<eng::Button>()) {
    eng::Ref<RateBtnHandler> self(this);
    b->onClick.AddListener([self] {
      if (RateBtnHandler* h = self.get()) h->RateClicked();
    });
  }
}

void RateBtnHandler::RateClicked() {
  if (AdManager* ads = AdManager::instance.get()) ads->ShowRatePopUp();
}

void RateBtnHandler::SuccessCallBack() {
  log().Write("------ RateBtnHandler SuccessCallBack");
  SetInteractable(false);
}

void RateBtnHandler::FailCallBack() {
  log().Write("------ RateBtnHandler FailCallBack");
  SetInteractable(true);
}

void RateBtnHandler::SetInteractable(bool on) {
  if (auto* b = GetComponent<eng::Button>()) b->interactable = on;
}

}  // namespace game
