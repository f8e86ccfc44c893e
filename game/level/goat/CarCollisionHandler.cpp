#include "game/level/goat/CarCollisionHandler.h"

#include "engine/core/Engine.h"
#include "game/core/GlobalVariables.h"
#include "game/level/life/CarAIMovementController.h"
#include "game/level/life/EnemyGoatCharacter.h"
#include "game/level/life/HumoidCollision.h"
#include "game/level/goat/GoatCollisionController.h"
#include "game/level/props/ObjectID.h"

namespace game {

namespace {

glm::vec3 Reverse(const glm::vec3& velocity) {
  const float len = glm::length(velocity);
  return len > 1e-6f ? -velocity / len : glm::vec3(0.0f);
}

}  // namespace

glm::vec3 CarCollisionHandler::BodyVelocity() const {
  const auto* body = GetComponent<eng::Rigidbody>();
  return body ? body->velocity() : glm::vec3(0.0f);
}

void CarCollisionHandler::setMassAndAddColliderForObject(eng::GameObject* piece, float mass) {
  if (piece) PropHit::SetMassAndCollider(*piece, mass);
}

void CarCollisionHandler::ApplyForceForColliderObj(float forceSpeed, eng::GameObject* touched) {
  if (touched) PropHit::PushBack(*touched, forceSpeed, BodyVelocity());
}

void CarCollisionHandler::OnCollisionEnter(const eng::Collision& collision) {
  eng::GameObject* touched = collision.gameObject;
  if (!touched) return;
  if (GlobalVariables::mGameTheme == eGAME_THEME::CITY) {
    CityThemeCollisionHandler(collision);
    return;
  }
  const std::string& tag = touched->tag();
  if (tag == "EnemyGoat") {
    // A knocked enemy goat is ignored.
    auto* enemy = touched->GetComponentInParent<EnemyGoatCharacter>();
    if (enemy && !enemy->mb_IsCollided) enemy->OnCollidedWithPlayer(Reverse(BodyVelocity()));
    return;
  }
  if (tag == "Character") {
    HumoidCollision::KnockWalking(*touched);
    return;
  }
  if (const PropRule* rule = CarPropRule(tag)) PropHit::Run(*touched, *rule, BodyVelocity(), mf_Force);
}

void CarCollisionHandler::CityThemeCollisionHandler(const eng::Collision& collision) {
  eng::GameObject* touched = collision.gameObject;
  if (!touched) return;
  const std::string& tag = touched->tag();
  if (tag == "Untagged" || tag == "Static" || tag == "ground" || tag == "Vehicles" || tag == "Player") return;
  if (tag == "Character") {
    HumoidCollision::KnockWalking(*touched);
    return;
  }
  if (tag == "Car") {
    auto* traffic = touched->GetComponent<CarAIMovementController>();
    if (traffic && !traffic->_isCollision) {
      traffic->OnCarhit();
      PropHit::BodyOf(*touched);
    }
    return;
  }
  log().Write(tag);
  static const PropRule kCityRule{"", 0.1f, PropRule::Push::Back, 7.0f};
  PropHit::Run(*touched, kCityRule, BodyVelocity(), mf_Force, 1.0f);
}

void CarCollisionHandler::OnCollisionStay(const eng::Collision& collision) {
  eng::GameObject* touched = collision.gameObject;
  if (!touched) return;
  const std::string& tag = touched->tag();
  if (tag == "Static" || tag == "Untagged" || tag == "ground") return;
  eng::Transform* parent = touched->transform().parent();
  if (!parent) return;
  if (ObjectID* id = parent->gameObject()->GetComponent<ObjectID>()) id->CustomUpdateUpdate();
}

}  // namespace game
