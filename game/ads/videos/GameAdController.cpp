#include "game/ads/videos/GameAdController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/ads/videos/VideoController.h"

namespace game {

void GameAdController::Awake() {
  Instance = this;
  gameObject()->SetActive(false);
}

bool GameAdController::showing() const { return gameObject()->activeInHierarchy(); }

bool GameAdController::closeReacts() const {
  const eng::GameObject* b = CloseBtn.get();
  const eng::Button* button = b ? b->GetComponent<eng::Button>() : nullptr;
  return button && button->interactable;
}

void GameAdController::SetCloseReacts(bool on) {
  if (eng::GameObject* b = CloseBtn.get())
    if (eng::Button* button = b->GetComponent<eng::Button>()) button->interactable = on;
}

void GameAdController::Open() {
  log().Write("------ GameAdController Open");
  ++opened;
  IsGameAdClicked = false;
  gameObject()->SetActive(true);
  SetCloseReacts(false);
  eng::TweenService& tweens = eng::TweenService::Of(engine());
  tweens.Stop(gameObject());
  FillCloseButton(0.0f);
  eng::TweenArgs a = eng::TweenArgs::Make(5.0f, 0.0f, eng::EaseType::Linear);
  a.onUpdate = "FillCloseButton";
  a.ignoreTimeScale = true;  // a paused game (time scale 0) must not keep the close button locked
  tweens.ValueTo(gameObject(), 0.0f, 1.0f, a);
}

void GameAdController::FillCloseButton(float currentVal) {
  if (eng::Image* fill = CloseFillImg.get()) fill->fillAmount = currentVal;
  if (currentVal >= 1.0f) SetCloseReacts(true);
}

void GameAdController::GameAdClick() {
  IsGameAdClicked = true;
  AdManager* ads = AdManager::instance.get();
  if (!ads || CurrentGameAdIndex < 0 ||
      CurrentGameAdIndex >= static_cast<int>(ads->GameAdsLinkToList.size())) {
    log().Write("------ GameAdClick: no link for video " + std::to_string(CurrentGameAdIndex));
    return;
  }
  eng::LinkOpener::Of(engine()).Open(ads->GameAdsLinkToList[static_cast<std::size_t>(CurrentGameAdIndex)]);
}

void GameAdController::Close() {
  if (VideoController* v = VideoController::_instance.get()) v->StopVideo();
  gameObject()->SetActive(false);
  if (!IsGameAdClicked) GameAdClick();
}

}  // namespace game
