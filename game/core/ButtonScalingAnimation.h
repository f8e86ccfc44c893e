#pragma once
// The press animation of a screen-space button, and the press protocol built
// on it: OnButtonClick(receiver) grows the button over 0.1 s and brings it back
// over 0.1 s from 0.05 s; when the return ends, "ButtonClickAnimationComplete"
// is sent by name to the receiver (0.15 s after the press).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ButtonScalingAnimation : public eng::Component {
 public:
  glm::vec3 scaleValue{0.0f};     // rest scale, read once when it wakes
  glm::vec3 newScaleValue{0.0f};  // pressed scale
  eng::Ref<eng::GameObject> ParentObject;

  void Awake() override;

  // Press with completion sent to ParentObj.
  void OnButtonClick(eng::GameObject* ParentObj);
  // Feedback only.
  void OnButtonClick();
  void OnAnimationCompleteCallBack();

  static void Describe(eng::TypeInfo<ButtonScalingAnimation>& t);
};

}  // namespace game
