#pragma once
// The enemy goat: idles in place with random clips back to back until the
// player's goat (or vehicle) rams it; then it goes limp and its bones fly.
// It scores nothing.
#include <memory>

#include <glm/glm.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Animation;
class Collider;
}  // namespace eng

namespace game {

class EnemyGoatCharacter : public eng::Component {
 public:
  using Clip = std::shared_ptr<const eng::AnimationClip>;
  static constexpr float kCrossFade = 0.25f;
  static constexpr float kEarlyNext = 0.15f;  // the next idle starts this long before the clip ends
  static constexpr float kForceFactor = 10.0f;

  Clip idleAnimation1, idleAnimation2, idleAnimation3, idleAnimation4, idleAnimation5, eatAnimtion,
      roarAniamtion, deathAniamtion;
  float mf_Idle1Speed = 1.0f, mf_Idle2Speed = 1.0f, mf_Idle3Speed = 1.0f, mf_Idle4Speed = 1.0f,
        mf_Idle5Speed = 1.0f, mf_EatSpeed = 1.0f, mf_RoarSpeed = 1.0f, mg_DeathSpeed = 1.0f;

  eng::Ref<eng::Animation> m_Animtion;
  int mi_GoatID = 1;  // not read
  eng::Ref<eng::Collider> _boxCollider;
  bool mb_IsCollided = false;

  void Start() override;

  // Rammed with `force` (the reverse of the rammer's unit velocity).
  void OnCollidedWithPlayer(glm::vec3 force);

  // The clip the idle cycle drew last (empty before the first).
  const std::string& currentIdle() const { return current_; }

 private:
  void IdleStep();
  eng::Routine animationHandlerCoroutiune(float wait);

  eng::RoutineId cycle_ = 0;
  std::string current_;
};

}  // namespace game
