#pragma once
// The press animation of a screen-space button, and the press protocol built
// on it: OnButtonClick(receiver) grows the button over 0.1 s and brings it back
// over 0.1 s from 0.05 s; when the return ends, "ButtonClickAnimationComplete"
// is sent by name to the receiver (0.15 s after the press).
//
// The tweens come from the engine's eng::TweenService; without one a press
// writes a log line and does nothing (no completion either).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ButtonScalingAnimation : public eng::Component {
 public:
  // Growth of a pressed button, in fractions of the screen (x and y).
  static constexpr float kSpriteGrowth = 0.03f;  // buttons drawn as a UI-toolkit image
  static constexpr float kGrowth = 0.01f;        // everything else (screen textures)
  static constexpr float kGrowTime = 0.1f;
  static constexpr float kReturnDelay = 0.05f;
  static constexpr float kReturnTime = 0.1f;

  glm::vec3 scaleValue{0.0f};     // rest scale, read once when it wakes
  glm::vec3 newScaleValue{0.0f};  // pressed scale
  eng::Ref<eng::GameObject> ParentObject;

  void Awake() override;

  // Press with completion sent to ParentObj (null: feedback only).
  void OnButtonClick(eng::GameObject* ParentObj);
  // Feedback only.
  void OnButtonClick();
  void OnAnimationCompleteCallBack();

  static void Describe(eng::TypeInfo<ButtonScalingAnimation>& t);

 private:
  void Press(bool withCompletion);
};

}  // namespace game
