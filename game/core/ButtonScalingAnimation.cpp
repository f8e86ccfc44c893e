#include "game/core/ButtonScalingAnimation.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Widgets.h"

namespace game {

void ButtonScalingAnimation::Describe(eng::TypeInfo<ButtonScalingAnimation>& t) {
  t.Method("OnAnimationCompleteCallBack", &ButtonScalingAnimation::OnAnimationCompleteCallBack);
}

void ButtonScalingAnimation::Awake() {
  scaleValue = transform()->localScale();
  const float c = GetComponent<eng::Image>() ? kSpriteGrowth : kGrowth;
  // A screen texture resting at (0, 0, 1) is pressed to (0.01, 0.01, 2).
  newScaleValue = glm::vec3(scaleValue.x + c, scaleValue.y + c, scaleValue.z * 2.0f);
}

void ButtonScalingAnimation::OnButtonClick(eng::GameObject* ParentObj) {
  // Each press overwrites the receiver, so a completion still pending goes to the latest one.
  ParentObject = ParentObj;
  // A press that names no receiver is feedback only.
  Press(ParentObj != nullptr);
}

void ButtonScalingAnimation::OnButtonClick() { Press(false); }

void ButtonScalingAnimation::Press(bool withCompletion) {
  auto* tweens = service<eng::TweenService>();
  if (!tweens) {
    log().Write("ButtonScalingAnimation: no tween service, press on " + name() + " ignored");
    return;
  }
  eng::TweenArgs grow;
  grow.time = kGrowTime;
  grow.ease = eng::Ease::FromName("easeOutBack");
  tweens->ScaleTo(gameObject(), newScaleValue, grow);

  eng::TweenArgs back;
  back.time = kReturnTime;
  back.delay = kReturnDelay;
  back.ease = eng::Ease::FromName("linear");
  if (withCompletion) {
    back.onComplete = "OnAnimationCompleteCallBack";
    back.onCompleteTarget = gameObject();
  }
  tweens->ScaleTo(gameObject(), scaleValue, back);
}

void ButtonScalingAnimation::OnAnimationCompleteCallBack() {
  // The receiver may have been destroyed while the tween ran, so the handle is checked again here.
  eng::GameObject* receiver = ParentObject.get();
  if (!receiver) {
    log().Write("ButtonScalingAnimation: the receiver of " + name() + " is gone");
    return;
  }
  receiver->SendMessage("ButtonClickAnimationComplete");
}

}  // namespace game
