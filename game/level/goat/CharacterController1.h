#pragma once
// The player's goat: walks, trots, backs, turns, jumps and butts under the
// virtual joystick, and drives its clip-based animation. It moves by direct
// displacement of its transform; the rigid body only keeps it on the ground.
// Also the goat's side of the riding pose (car or bike).
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"

namespace game {

class GameplayManager;

class CharacterController1 : public eng::Component {
 public:
  enum class eCHARACTER_STATE : int {
    Idle = 0,
    Walking = 1,
    Troting = 2,
    Running = 3,
    Attack1 = 4,
    Attack2 = 5,
    Jump = 6,
  };

  // The goat of the loaded level (set when it wakes; empty once it is gone).
  static CharacterController1* Instance();
  // Set while a chasing animal presses the goat.
  static inline bool mb_EnemyHit = false;

  // ---- clips (scene data); played by the clip's name ----
  using Clip = std::shared_ptr<const eng::AnimationClip>;
  Clip Idle1_Animation, Idle2_Animation, Idle3_Animation, Surprised_Animation, IdleEat_Animation,
      Attack1_Animation, Attact2_Animation, ButtHitting_Animation, Death_Animation, Walk_Animation,
      WalkBack_Animation, Run_Animation, Roar_Animation, Jump_Animation, TurnLeft_Animation,
      TurnRight_Animation, Stand_Animation, CarDriving_Aniamtion, BikeDriving_Animation;
  eng::Ref<eng::Animation> m_Animation;

  // ---- playback speeds ----
  float mf_Idle1_AnimationSpeed = 1.0f, mf_Idle2_AnimationSpeed = 1.0f, mf_Idle3_AnimationSpeed = 1.0f,
        mf_IdleEat_AnimationSpeed = 1.0f;
  float mf_Attack1_AnimationSpeed = 1.5f;
  float mf_Attact2_AnimationSpeed = 1.0f, mf_ButtHitting_AnimationSpeed = 1.0f,
        mf_Death_AnimationSpeed = 1.0f;
  float mf_Walk_AnimationSpeed = 1.0f;
  float mf_WalkBack_AnimationSpeed = 1.45f;
  float mf_Run_AnimationSpeed = 1.25f;
  float mf_Roar_AnimationSpeed = 1.0f, mf_Surprised_AnimationSpeed = 1.0f;
  float mf_Jump_AnimationSpeed = 1.1f;
  float mf_TurnLeft_AnimationSpeed = 1.0f, mf_TurnRight_AnimationSpeed = 1.0f, mf_Stand_AnimationSpeed = 1.0f;
  float mf_CarDriving_AniamtionSpeed = 0.4f;
  float mf_BikeDriving_AnimationSpeed = 0.4f;

  // ---- motion ----
  float mf_MovementSpeed = 5.0f;
  float mf_RotateSpeed = 40.0f;
  float v = 0.0f, h = 0.0f;
  bool isJumpButton = false;
  glm::vec3 mv_MoveDirection{0.0f};
  // How fast and which way the controller moved the goat this frame (units
  // per second; zero while it stands): the goat moves by its transform, so
  // its body's velocity doesn't tell. Pushes on what it runs into use it.
  glm::vec3 mv_IntendedVelocity{0.0f};

  // ---- flags ----
  bool mb_ForwardMovement = false, mb_BackwardMovement = false, mb_LeftMovement = false,
       mb_RightMovement = false;
  bool mb_Jumping = false;
  bool mb_IsAttack = false;
  bool mb_Idle = true;
  bool mb_CarDriving = false;
  bool walksoundDisable = false;
  bool attckSoundDisable = false;

  eCHARACTER_STATE mCharacterState = eCHARACTER_STATE::Idle;

  // ---- scene objects ----
  eng::Ref<eng::GameObject> Particle1, Particle2;  // dust, shown while trotting
  std::vector<eng::Ref<eng::Collider>> mc_Colliders;
  std::vector<std::string> GoatTextures;  // entry 0: the goat's skin
  eng::Ref<eng::MeshRenderer> _GoatMat;   // the goat's material
  eng::Ref<eng::GameObject> _GoatModel, mg_Hat, mg_Specs, mg_Tie;

  void Awake() override;
  void Update() override;

  void Jump(bool isCar);
  void Attack1();
  void EnableCarDrivingAnimation();
  void DisableCarDrivingAnimation();
  void DisableCollider();
  void SetRigidBody(bool isKinematic);
  void enableWalkSound() { walksoundDisable = false; }
  void enableSound() { attckSoundDisable = false; }

  static void Describe(eng::TypeInfo<CharacterController1>& t) {
    t.Method("enableWalkSound", &CharacterController1::enableWalkSound);
    t.Method("enableSound", &CharacterController1::enableSound);
    t.Method("Attack1", &CharacterController1::Attack1);
    t.Method("Jump", &CharacterController1::Jump);
  }

 private:
  void ForwardMove();
  void BackwardMove();
  // This frame's step, cut short where it would run into the level's solid
  // scenery (tag "Static": houses, walls, cliffs, trunks, rocks). The goat
  // moves by its transform, so the physics alone would let it through.
  glm::vec3 Unblocked(const glm::vec3& step) const;
  static constexpr float kHalfLength = 0.82f, kHalfWidth = 0.38f;  // the body's box, a hair over
  static constexpr float kRayHeight = 0.3f, kSkin = 0.05f;
  void IdleCheck();
  void HideParticles();
  void ShowParticles();
  void StartWalkSound();
  void CrossFade(const Clip& clip, float speed);
  void CrossFade(const std::string& name, float speed);
  void SetSpeed(const std::string& name, float speed);
  eng::GameObject* Vehicle(const GameplayManager& gm) const;
  eng::Routine ResetJump(float delay);
  eng::Routine disableAttack(float delay);

  bool warnedNoLevel_ = false;
  static inline eng::Ref<CharacterController1> instance_;
};

}  // namespace game
