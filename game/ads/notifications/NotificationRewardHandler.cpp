#include "game/ads/notifications/NotificationRewardHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenService.h"
#include "game/ads/popups/PopUpEntrance.h"

namespace game {

namespace {

// Sets the button to full size and grows it from zero.
void GrowIn(eng::GameObject* button) {
  if (!button) return;
  eng::TweenService& tweens = eng::TweenService::Of(button->engine());
  tweens.Stop(button);
  button->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  tweens.ScaleFrom(button, {0.0f, 0.0f, 0.0f}, eng::TweenArgs::Make(0.4f, 0.4f, eng::EaseType::Spring));
}

}  // namespace

void NotificationRewardHandler::Awake() {
  Instance = this;
  gameObject()->SetActive(false);
}

bool NotificationRewardHandler::showing() const { return gameObject()->activeInHierarchy(); }

void NotificationRewardHandler::Open() {
  log().Write("------ NotificationRewardHandler Open");
  ++opened;
  gameObject()->SetActive(true);
  PopUpEntrance(PopUp.get());
  if (eng::GameObject* c = ContinueBtn.get()) {
    eng::TweenService::Of(engine()).Stop(c);
    c->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  }
  GrowIn(ClaimBtn.get());
}

void NotificationRewardHandler::ClaimBtnClick() {
  // Claiming grants nothing: the pop-up only swaps its buttons.
  if (eng::GameObject* b = ClaimBtn.get()) {
    eng::TweenService& tweens = eng::TweenService::Of(engine());
    tweens.Stop(b);
    tweens.ScaleTo(b, {0.0f, 0.0f, 0.0f}, eng::TweenArgs::Make(0.4f, 0.4f, eng::EaseType::EaseInBack));
  }
  GrowIn(ContinueBtn.get());
}

void NotificationRewardHandler::ContinueBtnClick() { gameObject()->SetActive(false); }

}  // namespace game
