#include "game/level/goat/CharacterController1.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SoundHandler.h"
#include "game/level/goat/CarUserControl.h"
#include "game/level/flow/GameplayManager.h"

namespace game {

namespace {
constexpr const char* kErr = "Error Log : ";
}

CharacterController1* CharacterController1::Instance() { return instance_.get(); }

void CharacterController1::Awake() {
  if (_GoatMat && !GoatTextures.empty()) {
    _GoatMat->texture = GoatTextures[0];
    _GoatMat->color = glm::vec4(1.0f);
  }
  instance_ = this;
  // A chaser's touch from an earlier level must not keep this goat from idling.
  mb_EnemyHit = false;

  if (!m_Animation) m_Animation = GetComponent<eng::Animation>();
  if (!m_Animation) log().Write(std::string(kErr) + "Animation is not avalibale. Add Animation componenet");

  const std::pair<const Clip*, const char*> needed[] = {
      {&Walk_Animation, "Walk Animation not avaliabe"},
      {&Jump_Animation, "Jump Animation not avaliable"},
      {&Run_Animation, "Run Animation not avaliable"},
      {&TurnLeft_Animation, "turn left Animation not avaliable"},
      {&TurnRight_Animation, "Turn Right Animation not avaliable"},
      {&WalkBack_Animation, "Walk back Animation not avaliable"},
  };
  for (const auto& [clip, message] : needed) {
    if (*clip) continue;
    log().Write(std::string(kErr) + message);
    m_Animation.reset();  // the goat then runs without animation
  }
}

void CharacterController1::Update() {
  GameplayManager* gm = GameplayManager::Instance();
  if (!gm) {
    if (!warnedNoLevel_)
      log().Write("CharacterController1: no GameplayManager in the level, the goat stays still");
    warnedNoLevel_ = true;
    return;
  }

  // 1. Only in play, while riding, or on foot (always so in live play).
  if (!(gm->mGameState == eGAME_STATE::PlayState || mb_CarDriving ||
        gm->mGameContoller == eGAME_CONTROLLER::Character)) {
    if (!mb_Idle) {
      mb_ForwardMovement = mb_BackwardMovement = mb_LeftMovement = mb_RightMovement = false;
      IdleCheck();
    }
    return;
  }
  // 2. Riding: the vehicle moves, the goat only sits.
  if (gm->mGameContoller != eGAME_CONTROLLER::Character) {
    HideParticles();
    return;
  }

  // 3. Upright.
  eng::Transform& t = gameObject()->transform();
  const glm::vec3 euler = t.eulerAngles();
  if (euler.z > 5.0f) t.SetEulerAngles({0.0f, euler.y, 0.0f});

  // 4. Joystick.
  v = eng::VirtualJoystick::GetAxis(engine(), "Vertical");
  h = eng::VirtualJoystick::GetAxis(engine(), "Horizontal");
  isJumpButton = eng::VirtualJoystick::GetButtonDown(engine(), "Jump");
  mv_MoveDirection = t.forward() * v * mf_MovementSpeed;
  mv_IntendedVelocity = glm::vec3(0.0f);

  // 5. Forward.
  if (v > 0.1f || input().GetKey("UpArrow") || input().GetKey("W")) {
    ForwardMove();
  } else {
    HideParticles();
    mb_ForwardMovement = false;
  }
  // 6. Backward.
  if (v < -0.1f)
    BackwardMove();
  else
    mb_BackwardMovement = false;
  // 7. Turning, about the goat's own vertical axis; no clip.
  const float dt = time().deltaTime();
  if (h > 0.2f) {
    mb_RightMovement = true;
    mf_RotateSpeed = 35.0f;
    t.Rotate(glm::vec3(0.0f, mf_RotateSpeed * 2.0f * dt, 0.0f), eng::Space::Self);
  } else {
    mb_RightMovement = false;
  }
  if (h < -0.2f) {
    mb_LeftMovement = true;
    mf_RotateSpeed = 35.0f;
    t.Rotate(glm::vec3(0.0f, -mf_RotateSpeed * 2.0f * dt, 0.0f), eng::Space::Self);
  } else {
    mb_LeftMovement = false;
  }
  // 8. The joystick's button: a butt, once the tutorial is done or at its jump step.
  if (isJumpButton) {
    GameManager* game = GameManager::Instance();
    if (gm->IsTutorialComplete() || (game && game->tCount == 5))
      Jump(false);
    else if (!game)
      log().Write("CharacterController1: no GameManager for the tutorial's jump step");
  }
  // 9.
  IdleCheck();
}

void CharacterController1::ForwardMove() {
  mf_RotateSpeed = 10.0f;
  mb_ForwardMovement = true;
  GlobalVariables::g_bIsMoveBack = true;
  const bool trot = v >= 0.35f;
  // A butt holds the goat for a moment; what it runs into still goes its way.
  mv_IntendedVelocity = trot ? mv_MoveDirection * (mf_MovementSpeed / 3.0f) * 5.0f
                             : mv_MoveDirection * (mf_MovementSpeed / 5.0f);
  if (mb_IsAttack) return;

  const float dt = time().deltaTime();
  eng::Transform& t = gameObject()->transform();
  t.Translate(Unblocked(mv_IntendedVelocity * dt), eng::Space::World);

  StartWalkSound();

  if (mb_Jumping)
    CrossFade(Jump_Animation, mf_Jump_AnimationSpeed);
  else if (!trot)
    CrossFade("horse_walk", mf_Walk_AnimationSpeed);
  else
    CrossFade("horse_trot", mf_Run_AnimationSpeed);

  if (!trot) {
    mCharacterState = eCHARACTER_STATE::Walking;
  } else {
    mCharacterState = eCHARACTER_STATE::Running;
    if (Particle1 && !Particle1->activeSelf()) ShowParticles();
  }
}

void CharacterController1::BackwardMove() {
  mf_RotateSpeed = 20.0f;
  mb_BackwardMovement = true;
  GlobalVariables::g_bIsMoveBack = false;
  if (mb_Jumping) return;

  mv_IntendedVelocity = mv_MoveDirection * mf_MovementSpeed;
  gameObject()->transform().Translate(Unblocked(mv_IntendedVelocity * time().deltaTime()), eng::Space::World);
  StartWalkSound();
  CrossFade("WalkBack", mf_WalkBack_AnimationSpeed);
  mCharacterState = eCHARACTER_STATE::Walking;
}

glm::vec3 CharacterController1::Unblocked(const glm::vec3& step) const {
  const eng::Transform& t = gameObject()->transform();
  // Three rays low over the ground from the leading face: the middle and both
  // sides. Returns how far the way is free, and the face it runs into.
  auto cast = [&](const glm::vec3& dir, float length, glm::vec3* wall) {
    const bool ahead = glm::dot(dir, t.forward()) >= 0.0f;
    const glm::vec3 face =
        t.position() + t.forward() * (ahead ? kHalfLength : -kHalfLength) + glm::vec3(0, kRayHeight, 0);
    float free = length;
    for (const float side : {-kHalfWidth, 0.0f, kHalfWidth}) {
      eng::RaycastHit hit;
      if (eng::Raycast(engine(), face + t.right() * side, dir, length + kSkin, hit) && hit.tag == "Static" &&
          hit.distance - kSkin < free) {
        free = std::max(0.0f, hit.distance - kSkin);
        if (wall) *wall = hit.normal;
      }
    }
    return free;
  };
  const float length = glm::length(step);
  if (length < 1e-6f) return step;
  const glm::vec3 dir = step / length;
  glm::vec3 wall(0.0f);
  const float free = cast(dir, length, &wall);
  if (free >= length) return step;
  // The rest of the step slides along the wall, where that way is free too.
  glm::vec3 rest = (dir - glm::vec3(wall.x, 0.0f, wall.z) * glm::dot(dir, glm::vec3(wall.x, 0.0f, wall.z))) *
                   (length - free);
  rest.y = 0.0f;
  const float restLength = glm::length(rest);
  if (restLength < 1e-4f) return dir * free;
  return dir * free + rest / restLength * cast(rest / restLength, restLength, nullptr);
}

void CharacterController1::StartWalkSound() {
  if (walksoundDisable) return;
  if (SoundHandler* s = SoundHandler::Instance())
    s->PlayGoatWalkSound(true);
  else
    log().Write("CharacterController1: no SoundHandler for the walk sound");
  walksoundDisable = true;
  Invoke("enableWalkSound", 0.6f);
}

void CharacterController1::IdleCheck() {
  if (mb_ForwardMovement || mb_BackwardMovement || mb_LeftMovement || mb_RightMovement || mb_EnemyHit ||
      mb_Jumping) {
    mb_Idle = false;
    return;
  }
  if (mb_Idle) return;

  GlobalVariables::g_bIsMoveBack = true;
  const Clip* clip = nullptr;
  float speed = 1.0f;
  switch (random().Range(0, 4)) {
    case 0:
      clip = &Idle1_Animation;
      speed = mf_Idle1_AnimationSpeed;
      break;
    case 1:
      clip = &Idle2_Animation;
      speed = mf_Idle2_AnimationSpeed;
      break;
    case 2:
      clip = &Idle3_Animation;
      speed = mf_Idle3_AnimationSpeed;
      break;
    default:
      clip = &Surprised_Animation;
      speed = mf_Surprised_AnimationSpeed;
      break;
  }
  mb_Idle = true;
  if (SoundHandler* s = SoundHandler::Instance())
    s->PlayGoatWalkSound(false);
  else
    log().Write("CharacterController1: no SoundHandler to stop the walk sound");
  CrossFade(*clip, speed);
  mCharacterState = eCHARACTER_STATE::Idle;
}

void CharacterController1::Jump(bool isCar) {
  if (mb_Jumping || mb_BackwardMovement) return;
  mb_Jumping = true;
  log().Write("***Jump In");
  if (SoundHandler* s = SoundHandler::Instance())
    s->PlayAttackSound();
  else
    log().Write("CharacterController1: no SoundHandler for the attack sound");
  log().Write(std::string("***isCar") + (isCar ? "True" : "False"));

  if (m_Animation) {
    const Clip& clip = isCar ? Jump_Animation : Attack1_Animation;
    if (clip) m_Animation->CrossFade(clip->name);
    if (Jump_Animation) SetSpeed(Jump_Animation->name, mf_Jump_AnimationSpeed);
  }
  StartCoroutine(ResetJump(0.8f));
}

eng::Routine CharacterController1::ResetJump(float delay) {
  co_await eng::WaitForSeconds(delay);
  mb_Jumping = false;
  log().Write("reset jump");
  IdleCheck();
}

void CharacterController1::Attack1() {
  if (mb_IsAttack || mb_Jumping) return;
  mb_IsAttack = true;
  if (!attckSoundDisable) {
    if (SoundHandler* s = SoundHandler::Instance())
      s->PlayAttackSound();
    else
      log().Write("CharacterController1: no SoundHandler for the attack sound");
    Invoke("enableSound", 2.0f);
    attckSoundDisable = true;
  }
  CrossFade(Attack1_Animation, mf_Attack1_AnimationSpeed);
  StartCoroutine(disableAttack(0.1f));
}

eng::Routine CharacterController1::disableAttack(float delay) {
  co_await eng::WaitForSeconds(delay);
  mb_IsAttack = false;
}

eng::GameObject* CharacterController1::Vehicle(const GameplayManager& gm) const {
  return gm.mGameContoller == eGAME_CONTROLLER::Car ? gm.mg_Car.get() : gm.mg_Bike.get();
}

void CharacterController1::EnableCarDrivingAnimation() {
  GlobalVariables::g_bIsMoveBack = false;
  mb_Jumping = mb_Idle = false;
  mb_ForwardMovement = mb_BackwardMovement = mb_LeftMovement = mb_RightMovement = false;
  if (auto* body = GetComponent<eng::Rigidbody>()) body->SetKinematic(true);
  mb_CarDriving = true;

  if (SoundHandler* s = SoundHandler::Instance())
    s->PlayGoatWalkSound(false);
  else
    log().Write("CharacterController1: no SoundHandler to stop the walk sound");
  GameplayManager* gm = GameplayManager::Instance();
  if (!gm) log().Write("CharacterController1: no GameplayManager for the riding pose");
  const bool car = gm && gm->mGameContoller == eGAME_CONTROLLER::Car;
  if (car) {
    if (m_Animation && CarDriving_Aniamtion && m_Animation->Play(CarDriving_Aniamtion->name))
      SetSpeed(CarDriving_Aniamtion->name, mf_CarDriving_AniamtionSpeed);
  } else {
    log().Write("Bike Aniamtion -- ");
    if (m_Animation && BikeDriving_Animation && m_Animation->Play(BikeDriving_Animation->name))
      SetSpeed(BikeDriving_Animation->name, mf_BikeDriving_AnimationSpeed);
  }
  SetRigidBody(true);

  eng::GameObject* vehicle = gm ? Vehicle(*gm) : nullptr;
  CarUserControl* seat = vehicle ? vehicle->GetComponent<CarUserControl>() : nullptr;
  if (!seat || !seat->GoatSitPos) {
    log().Write("CharacterController1: no vehicle seat to ride on");
    return;
  }
  eng::Transform& t = gameObject()->transform();
  t.SetPosition(seat->GoatSitPos->transform().position());
  t.SetRotation(seat->GoatSitPos->transform().rotation());
}

void CharacterController1::DisableCarDrivingAnimation() {
  if (_GoatMat && !GoatTextures.empty()) _GoatMat->texture = GoatTextures[0];
  if (auto* body = GetComponent<eng::Rigidbody>()) body->SetKinematic(false);
  mb_CarDriving = false;
  SetRigidBody(false);
  IdleCheck();

  GameplayManager* gm = GameplayManager::Instance();
  if (!gm) log().Write("CharacterController1: no GameplayManager to name the vehicle");
  eng::GameObject* vehicle = gm ? Vehicle(*gm) : nullptr;
  if (!vehicle) {
    log().Write("CharacterController1: no vehicle to leave");
    return;
  }
  gameObject()->transform().SetPosition(vehicle->transform().position() + glm::vec3(0.0f, 0.0f, 10.0f));
}

void CharacterController1::DisableCollider() {
  for (auto& c : mc_Colliders)
    if (c) c->SetEnabled(false);
}

void CharacterController1::SetRigidBody(bool isKinematic) {
  if (auto* body = GetComponent<eng::Rigidbody>()) {
    body->SetKinematic(isKinematic);
    body->SetUseGravity(!isKinematic);
  }
  for (auto& c : mc_Colliders)
    if (c) c->SetEnabled(!isKinematic);
}

void CharacterController1::HideParticles() {
  for (auto* p : {&Particle1, &Particle2})
    if (*p && (*p)->activeSelf()) (*p)->SetActive(false);
}

void CharacterController1::ShowParticles() {
  for (auto* p : {&Particle1, &Particle2})
    if (*p) (*p)->SetActive(true);
}

void CharacterController1::CrossFade(const Clip& clip, float speed) {
  if (clip) CrossFade(clip->name, speed);
}

void CharacterController1::CrossFade(const std::string& name, float speed) {
  if (!m_Animation) return;
  if (m_Animation->CrossFade(name)) SetSpeed(name, speed);
}

void CharacterController1::SetSpeed(const std::string& name, float speed) {
  if (!m_Animation) return;
  if (eng::AnimationState* s = m_Animation->state(name)) s->speed = speed;
}

}  // namespace game
