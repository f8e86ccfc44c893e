#pragma once
// The goat head of the loading scene. It switches itself on at start and
// starts its idle 0.3 s later; its animation events switch it off again and
// pick the next idle by name.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class GoatHeadAnimationHandlerLoading : public eng::Component {
 public:
  // The head's state machine (integer parameter "IdelNo"); taken at start.
  eng::Ref<eng::Animator> m_Animator;

  void Start() override;

  // Delayed from Start: logs "123" and starts the idle ("IdelNo" 100).
  void enableAniamtions();
  // From an animation event: "IdelNo" 10, and 0.5 s later disbleRenderer.
  void DisableAniamtor();
  // "IdelNo" 0, the renderer and the state machine off.
  void disbleRenderer();
  // From an animation event: "IdelNo" becomes a random 0 to 5.
  void GoatHeadAniamtionChange();

  static void Describe(eng::TypeInfo<GoatHeadAnimationHandlerLoading>& t) {
    t.Method("enableAniamtions", &GoatHeadAnimationHandlerLoading::enableAniamtions);
    t.Method("DisableAniamtor", &GoatHeadAnimationHandlerLoading::DisableAniamtor);
    t.Method("disbleRenderer", &GoatHeadAnimationHandlerLoading::disbleRenderer);
    t.Method("GoatHeadAniamtionChange", &GoatHeadAnimationHandlerLoading::GoatHeadAniamtionChange);
  }

 private:
  void SetHeadShown(bool on);
  void SetIdle(int value);
};

}  // namespace game
