#include "game/level/scripts/AnimationManager.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Engine.h"
#include "game/endless/run/PlyerMStright.h"

namespace game {

void AnimationManager::Describe(eng::TypeInfo<AnimationManager>& t) {
  t.Method("Run", &AnimationManager::Run);
  t.Method("Dead", &AnimationManager::Dead);
  t.Method("Jump", &AnimationManager::Jump);
  t.Method("Roll", &AnimationManager::Roll);
  t.Method("JumpSecond", &AnimationManager::JumpSecond);
  t.Method("JumpLoop", &AnimationManager::JumpLoop);
  t.Method("TurnLeft", &AnimationManager::TurnLeft);
  t.Method("TurnRight", &AnimationManager::TurnRight);
}

void AnimationManager::Start() {
  mee = this;
  default_Speed_Run = 5.0f;
}

eng::Animation* AnimationManager::Player() const { return GetComponent<eng::Animation>(); }

float AnimationManager::RunnerSpeed() const {
  PlyerMStright* r = PlyerMStright::playerStraight.get();
  return r ? r->PlayerVelocity / 60.0f : 1.0f;
}

float AnimationManager::Play(const AnimationSet& set, float speed) {
  eng::Animation* a = Player();
  if (!a || !set.animation) return 0.0f;
  if (!a->state(set.animation->name)) a->AddClip(set.animation);
  eng::AnimationState* s = a->state(set.animation->name);
  if (s) s->speed = speed;
  a->Play(set.animation->name);
  return s ? s->normalizedTime() : 0.0f;
}

void AnimationManager::Run() { Play(run, run.speedAnimation); }
void AnimationManager::Dead() { Play(dead, dead.speedAnimation); }
void AnimationManager::Jump() { Play(jumpUp, RunnerSpeed()); }

void AnimationManager::Roll() {
  if (Play(roll, RunnerSpeed()) > 0.95f) animationState = [this] { Run(); };
}

void AnimationManager::JumpSecond() {
  if (Play(roll, roll.speedAnimation) > 0.95f) animationState = [this] { JumpLoop(); };
}

void AnimationManager::JumpLoop() {
  if (eng::Animation* a = Player(); a && jumpLoop.animation) {
    if (!a->state(jumpLoop.animation->name)) a->AddClip(jumpLoop.animation);
    a->CrossFade(jumpLoop.animation->name);
  }
  animationState = [this] { Run(); };
}

void AnimationManager::TurnLeft() {
  if (Play(turnLeft, turnLeft.speedAnimation) > 0.95f) animationState = [this] { Run(); };
}

void AnimationManager::TurnRight() {
  if (Play(turnRight, turnRight.speedAnimation) > 0.95f) animationState = [this] { Run(); };
  log().Write(".........................");
}

}  // namespace game
