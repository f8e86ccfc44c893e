#include "game/endless/view/EndlessAnim.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void EndlessAnim::Describe(eng::TypeInfo<EndlessAnim>& t) {
  t.Method("JumpFalse", &EndlessAnim::JumpFalse);
  t.Method("ADDFORCE", &EndlessAnim::ADDFORCE);
}

void EndlessAnim::Awake() {
  // On a copy of the runner the handles still point into its template: the
  // events drive the copy's own animator and lift the copy's own body.
  if (eng::Animator* a = animator.get(); a && a->transform()->root() != transform()->root())
    animator = GetComponent<eng::Animator>();
  if (eng::GameObject* p = Parent.get(); p && p->transform().root() != transform()->root())
    if (auto* rb = gameObject()->GetComponentInParent<eng::Rigidbody>()) Parent = rb->gameObject();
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
