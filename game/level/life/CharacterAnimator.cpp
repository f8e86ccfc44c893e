#include "game/level/life/CharacterAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace game {

void CharacterAnimator::Describe(eng::TypeInfo<CharacterAnimator>& t) {
  t.Method("SetRandomIdleNumber", &CharacterAnimator::SetRandomIdleNumber);
}

void CharacterAnimator::Start() {
  _self = GetComponent<eng::Animator>();
  if (!_self) log().Write("CharacterAnimator: no animator on " + name());
}

void CharacterAnimator::Update() {
  if (walk) {
    idle = run = false;
  } else if (idle) {
    walk = run = false;
  } else if (run) {
    walk = idle = false;
  }
}

void CharacterAnimator::SetRandomIdleNumber() {
  const int n = random().Range(0, 11);  // 0 to 10
  if (_self)
    _self->SetInteger("IdleNumber", n);
  else
    log().Write("CharacterAnimator: no animator for IdleNumber on " + name());
}

}  // namespace game
