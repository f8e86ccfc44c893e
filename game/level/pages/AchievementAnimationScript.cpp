#include "game/level/pages/AchievementAnimationScript.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshRenderer.h"
#include "engine/tween/TweenService.h"
#include "game/core/SoundHandler.h"
#include "game/level/flow/GameplayManager.h"

namespace game {

namespace {

const glm::vec3 kBadgeFrom{2.0f, -2.0f, 0.0f};
const glm::vec3 kBadgeShown{0.0f, 0.0f, 5.0f};
const glm::vec3 kBadgeGone{-4.0f, -2.0f, 5.0f};
const glm::vec3 kFlarePlace{0.0f, 0.0f, 6.0f};

// The badge tweens work on local values.
eng::TweenArgs Args(float time, float delay, eng::EaseType ease) {
  eng::TweenArgs a = eng::TweenArgs::Make(time, delay, ease);
  a.isLocal = true;
  return a;
}

void Jingle(eng::Log& log, bool on) {
  if (SoundHandler* s = SoundHandler::Instance())
    s->PlayAchievementSound(on);
  else
    log.Write("AchievementAnimationScript: no sound handler for the jingle");
}

}  // namespace

void AchievementAnimationScript::Describe(eng::TypeInfo<AchievementAnimationScript>& t) {
  t.Method("StartAnimationForAchievements", &AchievementAnimationScript::StartAnimationForAchievements);
  t.Method("createParticleEffect", &AchievementAnimationScript::createParticleEffect);
  t.Method("DestroyEffects", &AchievementAnimationScript::DestroyEffects);
  t.Method("destroyObjectAfterEffects", &AchievementAnimationScript::destroyObjectAfterEffects);
}

AchievementAnimationScript* AchievementAnimationScript::Instance() {
  AchievementAnimationScript* a = instance_.get();
  return a && !a->destroyMarked() && !a->gameObject()->destroyMarked() ? a : nullptr;
}

void AchievementAnimationScript::Awake() { instance_ = this; }

void AchievementAnimationScript::StartAnimationForAchievements(int achievementID) {
  log().Write("StartAnimationForAchievements " + std::to_string(achievementID));
  if (achievementID < 1 || static_cast<size_t>(achievementID) > AchievementTexture.size()) {
    log().Write("AchievementAnimationScript: no badge for achievement " + std::to_string(achievementID));
    return;
  }
  Jingle(log(), true);
  if (mg_FadeObj) mg_FadeObj->SetActive(true);
  if (GameplayManager* gm = GameplayManager::Instance())
    gm->ChangeState(eGAME_STATE::AchievementAnimation);  // held only from play
  else
    log().Write("AchievementAnimationScript: no level controller to hold during the animation");

  if (auto* badge = GetComponent<eng::MeshRenderer>())
    badge->texture = AchievementTexture[static_cast<size_t>(achievementID - 1)];
  else
    log().Write("AchievementAnimationScript: the badge has no renderer");
  eng::Transform& t = *transform();
  t.SetLocalScale(glm::vec3(0.0f));
  t.SetLocalPosition(kBadgeFrom);

  using E = eng::EaseType;
  eng::TweenService& tw = eng::TweenService::Of(engine());
  eng::GameObject* self = gameObject();
  if (mg_FadeObj) {
    tw.FadeTo(mg_FadeObj.get(), 0.25f, Args(1.0f, 0.0f, eng::Ease::kDefault));
    tw.FadeTo(mg_FadeObj.get(), 0.0f, Args(1.0f, kLeaveAt, eng::Ease::kDefault));
  }
  // In.
  tw.ScaleTo(self, glm::vec3(3.0f), Args(1.5f, 0.0f, E::EaseInOutExpo));
  tw.MoveTo(self, kBadgeShown, Args(2.5f, 0.0f, E::EaseInOutExpo));
  tw.RotateBy(self, {0.0f, 30.0f, 0.0f}, Args(2.5f, 0.0f, E::EaseOutExpo));
  // The shake.
  tw.ShakeRotation(self, glm::vec3(2.0f), Args(0.5f, kShakeAt, eng::Ease::kDefault));
  // Out.
  tw.ScaleTo(self, glm::vec3(0.0f), Args(2.0f, kLeaveAt, E::EaseInExpo));
  tw.MoveTo(self, kBadgeGone, Args(1.5f, kLeaveAt, E::EaseInExpo));
  tw.RotateBy(self, {0.0f, 3.0f, 0.0f}, Args(1.5f, kLeaveAt, E::EaseInExpo));

  Invoke("createParticleEffect", kFlareAt);
  Invoke("DestroyEffects", kFlareEndAt);
  Invoke("destroyObjectAfterEffects", kEndAt);
}

void AchievementAnimationScript::createParticleEffect() {
  if (!_FlareParticle) {
    log().Write("AchievementAnimationScript: no flare to create");
    return;
  }
  eng::GameObject* flare = engine().Instantiate(*_FlareParticle, transform()->parent());
  flare->transform().SetLocalPosition(kFlarePlace);
  flare->SetActive(true);
  InsObj = flare;
  flares_.emplace_back(flare);
}

void AchievementAnimationScript::DestroyEffects() {
  // Each unlock removes the flare its own step made: the oldest one left.
  while (!flares_.empty()) {
    eng::Ref<eng::GameObject> flare = flares_.front();
    flares_.pop_front();
    if (flare) {
      engine().Destroy(flare.get());
      return;
    }
  }
}

void AchievementAnimationScript::destroyObjectAfterEffects() {
  Jingle(log(), false);
  GameplayManager* gm = GameplayManager::Instance();
  if (!gm) {
    log().Write("AchievementAnimationScript: no level controller to resume");
    return;
  }
  // Only the animation's own state goes back to play: a level that was won or
  // lost meanwhile stays where it is.
  if (gm->mGameState == eGAME_STATE::AchievementAnimation) gm->ChangeState(eGAME_STATE::PlayState);
}

}  // namespace game
