#include "game/level/life/RoamAnim1.h"

#include <glm/glm.hpp>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace game {

void RoamAnim1::Start() {
  Dinos = engine().FindWithTag("GOAT");
  if (!Dinos) log().Write("RoamAnim1: no GOAT for " + name() + " to react to");
  if (!Animal1) log().Write("RoamAnim1: no Animal1 on " + name());
  Is_Died = false;
  if (auto* sound = GetComponent<eng::AudioSource>()) sound->SetLoop(true);
}

float RoamAnim1::FindDist() const {
  return glm::distance(Animal1->transform().position(), Dinos->transform().position());
}

void RoamAnim1::LookingToDino() {
  const glm::vec3 goat = Dinos->transform().position();
  const glm::vec3 p = SpeedToLook * Animal1->transform().position();
  if (!TowardsDino && !Is_ToFixAngle)
    Animal1->transform().LookAt(goat);
  else if (TowardsDino && Is_ToFixAngle)
    transform()->LookAt(p + goat);
  else
    transform()->LookAt(p - goat);
}

void RoamAnim1::Move() {
  Animal1->transform().Translate(glm::vec3(0, 0, 1) * Animal1Speed * time().deltaTime(), eng::Space::Self);
}

void RoamAnim1::Move1() {
  Animal1->transform().Translate(glm::vec3(0, 0, -1) * Animal1Speed * time().deltaTime(), eng::Space::Self);
}

void RoamAnim1::CrossFade(const char* clip) {
  if (auto* anim = Animal1->GetComponent<eng::Animation>()) anim->CrossFade(clip);
}

void RoamAnim1::Update() {
  if (Is_Died || !Animal1 || !Dinos) return;
  DistanceBt = FindDist();
  if (DistanceBt <= static_cast<float>(DistanceToFind)) {
    LookingToDino();
    if (Is_ToFixAngle)
      Move();
    else
      Move1();
    if (SpeedToLook <= kLookRampTop) SpeedToLook += kLookRamp;
    if (Is_Hunt) {
      CrossFade("RunNew");
      Animal1Speed = kHuntSpeed;
    } else {
      CrossFade("WalkNew");
    }
    if (SpeedToLook <= kLookRampTop) SpeedToLook += kLookRamp;
  } else if (SpeedToLook > 0.0f) {
    SpeedToLook -= kLookRamp;
  }
}

void RoamAnim1::OnCollisionEnter(const eng::Collision& collision) {
  if (Is_Died || collision.tag != "GOAT") return;
  if (Animal1) {
    if (auto* anim = Animal1->GetComponent<eng::Animation>()) anim->Play("DieNew");
  }
  if (auto* sound = GetComponent<eng::AudioSource>()) sound->SetLoop(false);
  Is_Died = true;
}

}  // namespace game
