/*
 * Drives the head through one integer parameter and two delayed calls: Start shows it and queues
 * the idle, DisableAniamtor queues the hiding. The queued names are strings, so they must match
 * those registered in Describe.
 */
#include "game/core/GoatHeadAnimationHandlerLoading.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"

namespace game {

namespace {
constexpr const char* kIdle = "IdelNo";
}

void GoatHeadAnimationHandlerLoading::Start() {
  m_Animator = gameObject()->GetComponentInChildren<eng::Animator>(/*includeInactive=*/true);
  SetHeadShown(true);
  Invoke("enableAniamtions", 0.3f);
}

void GoatHeadAnimationHandlerLoading::enableAniamtions() {
  log().Write("123");
  SetIdle(100);
}

void GoatHeadAnimationHandlerLoading::DisableAniamtor() {
  SetIdle(10);
  // The half second leaves the state machine running on 10 before disbleRenderer switches it off.
  Invoke("disbleRenderer", 0.5f);
}

void GoatHeadAnimationHandlerLoading::disbleRenderer() {
  SetIdle(0);
  SetHeadShown(false);
}

// The upper bound is exclusive, so 6 is never drawn.
void GoatHeadAnimationHandlerLoading::GoatHeadAniamtionChange() { SetIdle(random().Range(0, 6)); }

// A missing renderer is logged, yet the animator is still switched.
void GoatHeadAnimationHandlerLoading::SetHeadShown(bool on) {
  if (eng::MeshRenderer* r = gameObject()->GetComponentInChildren<eng::MeshRenderer>(true))
    r->SetEnabled(on);
  else
    log().Write("GoatHeadAnimationHandlerLoading: no renderer on the head");
  if (eng::Animator* a = m_Animator.get()) a->SetEnabled(on);
}

void GoatHeadAnimationHandlerLoading::SetIdle(int value) {
  if (eng::Animator* a = m_Animator.get())
    a->SetInteger(kIdle, value);
  else
    log().Write("GoatHeadAnimationHandlerLoading: no animation controller for IdelNo " +
                std::to_string(value));
}

}  // namespace game
