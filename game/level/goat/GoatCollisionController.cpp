#include "game/level/goat/GoatCollisionController.h"

#include <algorithm>
#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/core/GlobalVariables.h"
#include "game/level/goat/CharacterController1.h"
#include "game/level/life/EnemyGoatCharacter.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/life/HumoidCollision.h"
#include "game/level/props/ObjectID.h"
#include "game/level/props/ObjectsHandler.h"

namespace game {

namespace {

using Push = PropRule::Push;

// clang-format off
const std::array<PropRule, 17> kGoatRules{{
    {"FruitBox",    std::nullopt, Push::Back,    -1.0f},
    {"WoodenBox",   std::nullopt, Push::Impulse,  2.0f, 1.0f, 0.0f, 1.0f, true},
    {"Cart",        std::nullopt, Push::Back,     2.0f},
    {"Wheel",       std::nullopt, Push::Back,     2.0f},
    {"FruitShop",   std::nullopt, Push::Back,     2.0f},
    {"BananaTree",  std::nullopt, Push::Back,     5.0f},
    {"Fence",       std::nullopt, Push::Back,     2.0f},
    {"Pumpkin",     0.5f,         Push::Impulse,  2.5f, 1.0f, 1.0f, 0.0f, false, true},
    {"Cabbage",     0.5f,         Push::Impulse,  2.5f, 1.0f},
    {"RedFlower",   0.5f,         Push::Impulse,  2.5f, 1.0f},
    {"GreenPlant",  0.5f,         Push::Impulse,  2.5f, 1.0f},
    {"SmallPlants", 0.5f,         Push::Impulse,  2.5f, 1.0f},
    {"Grapes",      0.5f,         Push::Impulse,  1.5f, 1.0f},
    {"Sunflower",   0.5f,         Push::Impulse,  2.5f, 1.0f},
    {"Wood",        0.1f,         Push::Back,    10.0f},
    {"Barrel",      0.2f,         Push::Impulse,  2.5f, 0.5f, 0.0f, 1.0f},
    {"Pot",         0.2f,         Push::Impulse,  2.5f, 0.5f, 0.0f, 1.0f},
}};

const std::array<PropRule, 16> kCarRules{{
    {"FruitBox",     std::nullopt, Push::Back,    -1.0f},
    {"WoodenBox",    std::nullopt, Push::None,     0.0f},
    {"Cart",         std::nullopt, Push::Back,     2.0f},
    {"Wheel",        std::nullopt, Push::Back,     2.0f},
    {"FruitShop",    std::nullopt, Push::Back,     2.0f},
    {"BananaTree",   std::nullopt, Push::Back,     5.0f},
    {"Fence",        std::nullopt, Push::Back,     5.0f},
    {"Pumpkin",      0.5f,         Push::Back,     5.0f, 0.0f, 0.0f, 0.0f, false, true},
    {"Cabbage",      0.5f,         Push::Impulse,  2.5f, 1.0f},
    {"RedFlower",    0.5f,         Push::Impulse,  2.5f, 1.0f},
    {"Grapes",       0.5f,         Push::Impulse,  1.5f, 1.0f},
    {"Sunflower",    0.5f,         Push::Impulse,  2.5f, 1.0f},
    {"Wood",         0.2f,         Push::Impulse,  2.5f, 1.0f, 1.0f},
    {"Barrel",       0.2f,         Push::Impulse,  1.5f, 1.0f},
    {"Pot",          0.2f,         Push::Impulse,  1.5f, 1.0f},
    {"WoodenBucket", 0.2f,         Push::Impulse,  1.5f, 1.0f},
}};
// clang-format on

template <size_t N>
const PropRule* FindRule(const std::array<PropRule, N>& rules, const std::string& tag) {
  if (tag.empty()) return nullptr;
  for (const PropRule& r : rules)
    if (tag == r.tag) return &r;
  return nullptr;
}

glm::vec3 Reverse(const glm::vec3& velocity) {
  const float len = glm::length(velocity);
  return len > 1e-6f ? -velocity / len : glm::vec3(0.0f);
}

// The older themes' scored bystander hit: queued, bled and reported once.
void ScoredBystanderHit(eng::GameObject& touched) {
  if (ObjectsHandler* handler = ObjectsHandler::Instance()) handler->OnDestroyObject(&touched);
  ObjectID* id = touched.GetComponent<ObjectID>();
  if (!id || id->mb_ISCollided) return;
  id->mb_ISCollided = true;
  if (auto* humoid = touched.GetComponent<HumoidCollision>()) humoid->createBloodParticle();
  if (GameplayManager* gm = GameplayManager::Instance())
    gm->onObjectCollided(id->mObjectType, touched.transform().position());
}

}  // namespace

const PropRule* GoatPropRule(const std::string& tag) { return FindRule(kGoatRules, tag); }
const PropRule* CarPropRule(const std::string& tag) { return FindRule(kCarRules, tag); }

namespace PropHit {

eng::Rigidbody& BodyOf(eng::GameObject& obj) {
  if (auto* body = obj.GetComponent<eng::Rigidbody>()) return *body;
  return *obj.AddComponent<eng::Rigidbody>();
}

void SetMassAndCollider(eng::GameObject& piece, float mass) {
  BodyOf(piece).SetMass(mass);
  if (auto* c = piece.GetComponent<eng::Collider>()) c->SetEnabled(true);
}

void Impulse(eng::Rigidbody& body, const glm::vec3& impulse) {
  const float mass = body.mass() > 0.0f ? body.mass() : 1.0f;
  glm::vec3 change = impulse / mass;
  const float speed = glm::length(change);
  if (speed > kMaxPushSpeed) change *= kMaxPushSpeed / speed;
  body.AddForce(change, eng::ForceMode::VelocityChange);
}

void PushBack(eng::GameObject& touched, float force, const glm::vec3& hitterVelocity,
              std::optional<glm::vec3> pushAlong) {
  eng::Rigidbody& body = BodyOf(touched);
  body.SetDrag(0.2f);
  const glm::vec3 dir = pushAlong ? -Reverse(*pushAlong) : Reverse(hitterVelocity);
  Impulse(body, dir * force);
}

void Run(eng::GameObject& touched, const PropRule& rule, const glm::vec3& hitterVelocity, float mfForce,
         float pieceMass, std::optional<glm::vec3> pushAlong) {
  eng::Engine& engine = touched.engine();
  eng::Transform* parent = touched.transform().parent();
  eng::GameObject* root = parent ? parent->gameObject() : nullptr;

  // a. Queue the prop for removal.
  if (ObjectsHandler* handler = ObjectsHandler::Instance())
    handler->OnDestroyObject(root);
  else
    engine.log().Write("PropHit: no ObjectsHandler, " + touched.name() + " is not queued");

  // b.
  ObjectID* id = root ? root->GetComponent<ObjectID>() : nullptr;
  if (!id) engine.log().Write("PropHit: " + touched.name() + " has no ObjectID on its parent");

  // c. Break, only while the prop is still whole.
  if (id && !touched.GetComponent<eng::Rigidbody>()) {
    const float mass = pieceMass >= 0.0f ? pieceMass : id->getMassBasedOnObjectType();
    for (auto& ref : id->objChildren) {
      eng::GameObject* piece = ref.get();
      if (!piece) continue;
      eng::Rigidbody& body = BodyOf(*piece);
      if (rule.pieceDrag) body.SetDrag(*rule.pieceDrag);
      SetMassAndCollider(*piece, rule.heavyTouched && piece == &touched ? mass * 10.0f : mass);
    }
  }

  // d. Hit effect.
  if (id && id->mg_Particle) {
    id->mg_Particle->SetActive(true);
    if (auto* fx = id->mg_Particle->GetComponent<eng::ParticleSystem>()) fx->Play();
  }

  // e. Push.
  const float force = rule.force < 0.0f ? mfForce : rule.force;
  switch (rule.push) {
    case Push::None:
      break;
    case Push::Back:
      PushBack(touched, force, hitterVelocity, pushAlong);
      break;
    case Push::Impulse: {
      // Only a body takes an impulse: a piece that the break did not reach
      // and that has none of its own is left where it is.
      eng::Rigidbody* body = touched.GetComponent<eng::Rigidbody>();
      if (!body) {
        engine.log().Write("PropHit: " + touched.name() + " has no body, no impulse");
        break;
      }
      if (rule.touchedDrag) body->SetDrag(0.2f);
      const glm::vec3 dir =
          glm::vec3(0.0f, rule.up, 0.0f) + glm::vec3(0.0f, 0.0f, rule.fwd) + hitterVelocity * rule.vel;
      Impulse(*body, dir * force);
      break;
    }
  }

  // f. Report once.
  if (id && !id->mb_ISCollided) {
    id->mb_ISCollided = true;
    if (GameplayManager* gm = GameplayManager::Instance())
      gm->onObjectCollided(id->mObjectType, touched.transform().position());
    else
      engine.log().Write("PropHit: no GameplayManager to score " + touched.name());
  }
}

}  // namespace PropHit

glm::vec3 GoatCollisionController::BodyVelocity() const {
  const auto* body = GetComponent<eng::Rigidbody>();
  return body ? body->velocity() : glm::vec3(0.0f);
}

std::optional<glm::vec3> GoatCollisionController::WalkDirection() const {
  const auto* goat = GetComponent<CharacterController1>();
  if (!goat || goat->mb_CarDriving) return std::nullopt;
  return goat->mv_IntendedVelocity;
}

glm::vec3 GoatCollisionController::PushVelocity() const {
  const std::optional<glm::vec3> walk = WalkDirection();
  return walk ? *walk : BodyVelocity();
}

void GoatCollisionController::Fling(eng::GameObject& person) const {
  glm::vec3 along = PushVelocity();
  along.y = 0.0f;
  const float speed = glm::length(along);
  // A goat at rest still tosses the person ahead of its horns.
  const glm::vec3 dir = speed > 1e-3f ? along / speed : transform()->forward();
  const glm::vec3 change =
      dir * std::clamp(speed, kFlingMinSpeed, kFlingMaxSpeed) + glm::vec3(0, kFlingUp, 0);
  for (eng::Rigidbody* bone : person.GetComponentsInChildren<eng::Rigidbody>(true))
    if (!bone->isKinematic()) bone->AddForce(change, eng::ForceMode::VelocityChange);
}

void GoatCollisionController::setMassAndAddColliderForObject(eng::GameObject* piece, float mass) {
  if (piece) PropHit::SetMassAndCollider(*piece, mass);
}

void GoatCollisionController::ApplyForceForColliderObj(float forceSpeed, eng::GameObject* touched) {
  if (touched) PropHit::PushBack(*touched, forceSpeed, BodyVelocity(), WalkDirection());
}

void GoatCollisionController::OnCollisionEnter(const eng::Collision& collision) {
  eng::GameObject* touched = collision.gameObject;
  if (!touched) return;
  const std::string& tag = touched->tag();
  if (tag == "EnemyGoat") {
    // No points for the enemy goat.
    if (auto* enemy = touched->GetComponentInParent<EnemyGoatCharacter>())
      enemy->OnCollidedWithPlayer(WalkDirection() ? -Reverse(*WalkDirection()) : Reverse(BodyVelocity()));
    return;
  }
  if (tag == "Character") {
    if (HumoidCollision::KnockWalking(*touched)) Fling(*touched);  // one without an animator is ignored
    return;
  }
  if (const PropRule* rule = GoatPropRule(tag))
    PropHit::Run(*touched, *rule, PushVelocity(), mf_Force, -1.0f, WalkDirection());
}

void GoatCollisionController::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  GameplayManager* gm = GameplayManager::Instance();
  if (!gm) {
    log().Write("GoatCollisionController: no GameplayManager, no butt");
    return;
  }
  if (gm->mGameContoller != eGAME_CONTROLLER::Character) return;
  const std::string& tag = other->gameObject()->tag();
  if (tag == "RedFlower" || tag == "Sunflower") return;
  CharacterController1* goat = GetComponent<CharacterController1>();
  if (!goat) goat = CharacterController1::Instance();
  if (goat)
    goat->Attack1();
  else
    log().Write("GoatCollisionController: no goat controller to butt with");
}

void GoatCollisionController::CityThemeCollisionHandler(const eng::Collision& collision) {
  eng::GameObject* touched = collision.gameObject;
  if (!touched) return;
  const std::string& tag = touched->tag();
  if (tag == "Untagged" || tag == "Static" || tag == "ground") return;
  switch (GlobalVariables::mGameTheme) {
    case eGAME_THEME::VILLAGE:
      return;
    case eGAME_THEME::CITY: {
      if (tag == "Car") {
        log().Write("Car Collided");
        return;
      }
      if (tag == "Character") {
        if (touched->GetComponent<eng::Animator>()) ScoredBystanderHit(*touched);
        return;
      }
      static const PropRule kCityRule{"", 0.1f, Push::Impulse, 1.5f, 1.0f};
      PropHit::Run(*touched, kCityRule, PushVelocity(), mf_Force, 1.0f, WalkDirection());
      return;
    }
    case eGAME_THEME::JUNGLE:
      if (tag == "Character" && !HumoidCollision::KnockWalking(*touched)) ScoredBystanderHit(*touched);
      return;
  }
}

}  // namespace game
