#include "game/level/life/EnemyGoatCharacter.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/Ragdoll.h"

namespace game {

void EnemyGoatCharacter::Start() {
  eng::SetRagdollKinematic(*gameObject(), true);
  if (!m_Animtion) m_Animtion = GetComponent<eng::Animation>();
  if (m_Animtion) {
    for (const Clip& c : {idleAnimation1, idleAnimation2, idleAnimation3, idleAnimation4, idleAnimation5,
                          eatAnimtion, roarAniamtion, deathAniamtion})
      if (c && !m_Animtion->state(c->name)) m_Animtion->AddClip(c);
  } else {
    log().Write("EnemyGoatCharacter: no clip player on " + name());
  }
  IdleStep();
}

void EnemyGoatCharacter::IdleStep() {
  cycle_ = 0;
  eng::Animation* player = m_Animtion.get();
  if (!player || player->destroyMarked()) return;
  struct Pick {
    const Clip* clip;
    float speed;
  };
  const Pick picks[7] = {{&idleAnimation1, mf_Idle1Speed}, {&idleAnimation2, mf_Idle2Speed},
                         {&eatAnimtion, mf_EatSpeed},      {&roarAniamtion, mf_RoarSpeed},
                         {&idleAnimation3, mf_Idle3Speed}, {&idleAnimation4, mf_Idle4Speed},
                         {&idleAnimation5, mf_Idle5Speed}};
  const Pick& pick = picks[random().Range(0, 7)];  // 0 to 6
  const Clip& clip = *pick.clip;
  if (!clip) {
    log().Write("EnemyGoatCharacter: an idle clip is missing on " + name());
    return;
  }
  current_ = clip->name;
  player->CrossFade(clip->name, kCrossFade);
  if (eng::AnimationState* s = player->state(clip->name)) s->speed = pick.speed;
  cycle_ = StartCoroutine(animationHandlerCoroutiune(clip->length - kEarlyNext));
}

eng::Routine EnemyGoatCharacter::animationHandlerCoroutiune(float wait) {
  co_await eng::WaitForSeconds(wait);
  IdleStep();
}

void EnemyGoatCharacter::OnCollidedWithPlayer(glm::vec3 force) {
  if (cycle_ != 0) StopCoroutine(cycle_);
  cycle_ = 0;
  mb_IsCollided = true;
  if (m_Animtion) engine().Destroy(m_Animtion.get());
  if (_boxCollider) _boxCollider->SetEnabled(false);
  eng::SetRagdollKinematic(*gameObject(), false);
  for (eng::Rigidbody* rb : gameObject()->GetComponentsInChildren<eng::Rigidbody>(true))
    rb->AddForce(force * kForceFactor, eng::ForceMode::Impulse);
}

}  // namespace game
