#pragma once
// The goat head prop of the menu scene: a state machine whose int parameter
// "IdelNo" picks its pose (10 on the way out, 0 hidden, 100 on the way in,
// 0 to 5 the idle poses). The scene wires its three operations up; it turns
// nothing on by itself.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Object.h"

namespace game {

class GoatHeadAnimationHandler : public eng::Component {
 public:
  // The last one that woke (empty once it is destroyed).
  static inline eng::Ref<GoatHeadAnimationHandler> Instance;

  eng::Ref<eng::Animator> m_Animator;
  eng::Ref<eng::MeshRenderer> m_Renderer;  // the head's renderer (the prop's own when unset)

  void Awake() override;
  void Start() override;

  void EnableAnimator();
  void DisableAniamtor();
  void GoatHeadAniamtionChange();
  void enableAniamtions();  // delayed call of EnableAnimator
  void disbleRenderer();    // delayed call of DisableAniamtor

  static void Describe(eng::TypeInfo<GoatHeadAnimationHandler>& t);

 private:
  void SetIdel(int value);
};

}  // namespace game
