#include "game/endless/view/EndlessAnim.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void EndlessAnim::Describe(eng::TypeInfo<EndlessAnim>& t) {
  t.Method("JumpFalse", &EndlessAnim::JumpFalse);
  t.Method("ADDFORCE", &EndlessAnim::ADDFORCE);
}

void EndlessAnim::Update() {
  if (input().GetKeyDown("A"))
    if (eng::Animator* a = animator.get()) a->SetBool("Jump", true);
}

void EndlessAnim::JumpFalse() {
  if (eng::Animator* a = animator.get()) a->SetBool("Jump", false);
}

void EndlessAnim::ADDFORCE() {
  eng::GameObject* p = Parent.get();
  if (auto* rb = p ? p->GetComponent<eng::Rigidbody>() : nullptr) rb->AddForce({0.0f, kLift, 0.0f});
}

}  // namespace game
