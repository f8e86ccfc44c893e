#include "game/level/life/attackingAnimalScript.h"

#include <glm/glm.hpp>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/ScreenTexture.h"
#include "game/level/goat/CharacterController1.h"
#include "game/level/flow/GameplayManager.h"

namespace game {

float attackingAnimalScript::animalType(const std::string& animalName) {
  if (animalName == "Lion") return 1.5f;
  if (animalName == "Rhino") return 2.7f;
  return 0.0f;
}

float attackingAnimalScript::animalPower(const std::string& animalName) {
  if (animalName == "Lion") return 40.0f;
  if (animalName == "Rhino") return 50.0f;
  return 0.0f;
}

void attackingAnimalScript::Start() {
  Dinos = engine().FindWithTag("GOAT");
  if (!Dinos) log().Write("attackingAnimalScript: no GOAT for " + name() + " to chase");
  if (!Animal1) log().Write("attackingAnimalScript: no Animal1 on " + name());
  if (auto* sound = GetComponent<eng::AudioSource>()) sound->SetLoop(true);
}

float attackingAnimalScript::FindDist() const {
  return glm::distance(Animal1->transform().position(), Dinos->transform().position());
}

// The animal looks at the goat's body at its own height: aimed at the goat's
// feet it would tip forward and run itself into the ground.
void attackingAnimalScript::LookingToDino() {
  eng::Transform& t = Animal1->transform();
  glm::vec3 target = Dinos->transform().position();
  target.y = t.position().y;
  t.LookAt(target);
}

void attackingAnimalScript::CrossFade(const char* clip) {
  if (!Animal1) return;
  if (auto* anim = Animal1->GetComponent<eng::Animation>()) anim->CrossFade(clip);
}

void attackingAnimalScript::CrossFadeGoat(const char* clip) {
  eng::GameObject* model = engine().Find("Horse_new animation");
  eng::Animation* anim = model ? model->GetComponent<eng::Animation>() : nullptr;
  if (anim) {
    anim->CrossFade(clip);
  } else if (!warnedGoatModel_) {
    warnedGoatModel_ = true;
    log().Write("attackingAnimalScript: no Horse_new animation to play " + std::string(clip));
  }
}

void attackingAnimalScript::StopSoundLoop() {
  if (auto* sound = GetComponent<eng::AudioSource>()) sound->SetLoop(false);
}

void attackingAnimalScript::Update() {
  if (!Animal1 || !Dinos) return;
  DistanceBt = FindDist();
  const float reach = animalType(name());
  if (DistanceBt <= static_cast<float>(DistanceToFind)) {
    LookingToDino();
    if (DistanceBt > reach)
      Animal1->transform().Translate(glm::vec3(0, 0, 1) * Animal1Speed * time().deltaTime(),
                                     eng::Space::Self);
    CrossFade(DistanceBt < reach + 0.5f ? "clawsAttackCombo" : "RunNew");
  } else {
    CrossFade("idle");
  }
}

void attackingAnimalScript::OnCollisionEnter(const eng::Collision& collision) {
  Shove(collision);
  Press(collision);
}

void attackingAnimalScript::Shove(const eng::Collision& collision) {
  if (!enabled() || name() != "Lion" || collision.tag != "GOAT" || !collision.gameObject || !Animal1) return;
  auto* body = collision.gameObject->GetComponent<eng::Rigidbody>();
  if (!body || body->isKinematic()) return;
  glm::vec3 away = collision.gameObject->transform().position() - Animal1->transform().position();
  away.y = 0.0f;
  const float len = glm::length(away);
  away = len > 1e-4f ? away / len : Animal1->transform().forward();
  body->AddForce(away * kLionShove + glm::vec3(0.0f, kLionShoveUp, 0.0f), eng::ForceMode::VelocityChange);
}

void attackingAnimalScript::OnCollisionStay(const eng::Collision& collision) { Press(collision); }

void attackingAnimalScript::OnCollisionExit(const eng::Collision&) {
  CharacterController1::mb_EnemyHit = false;
}

void attackingAnimalScript::Press(const eng::Collision& collision) {
  if (!enabled()) return;
  if (!healthBar) {
    healthBar = engine().Find("Healthbar");
    if (!healthBar && !warnedBar_) {
      warnedBar_ = true;
      log().Write("attackingAnimalScript: no Healthbar for " + name() + " to drain");
    }
  }
  if (collision.tag != "GOAT") return;
  eng::ScreenTexture* bar = healthBar ? healthBar->GetComponent<eng::ScreenTexture>() : nullptr;
  if (!bar) return;

  const eng::Rect inset = bar->pixelInset;
  if (inset.width > 0.0f) {
    const float width = inset.width - time().deltaTime() * animalPower(name());
    bar->pixelInset = eng::Rect(0.0f, 0.0f, width, inset.height);
    xScale = width;
    CharacterController1::mb_EnemyHit = true;
    CrossFadeGoat("ButtingHead");
  } else {
    // The first end state wins: an empty bar ends only a level being played;
    // otherwise the animal waits, switched on.
    GameplayManager* gm = GameplayManager::Instance();
    if (!gm || gm->mGameState != eGAME_STATE::PlayState) return;
    CrossFade("idle");
    gm->ChangeState(eGAME_STATE::GameOverState);
    gm->OnTimeUp();
    CrossFadeGoat("Horse2Die");
    SetEnabled(false);
  }
  StopSoundLoop();
}

}  // namespace game
