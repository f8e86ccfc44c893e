#pragma once
// Clip sets of a runner, played on the clip player of its own object: run,
// turns, the jump's parts, roll and dead. Driven by the three-lane hopper.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace eng {
class Animation;
struct AnimationClip;
}  // namespace eng

namespace game {

class AnimationManager : public eng::Component {
 public:
  struct AnimationSet {
    std::shared_ptr<const eng::AnimationClip> animation;
    float speedAnimation = 1.0f;
  };
  // The next action; recorded, never run.
  using AnimationHandle = std::function<void()>;

  AnimationSet run, turnLeft, turnRight, jumpUp, jumpLoop, jumpDown, roll, dead;
  AnimationHandle animationState;
  float speed_Run = 0.0f;  // not read
  float default_Speed_Run = 0.0f;

  static inline eng::Ref<AnimationManager> mee;

  void Start() override;

  void Run();
  void Dead();
  void Jump();
  void Roll();
  void JumpSecond();
  void JumpLoop();
  void TurnLeft();
  void TurnRight();

  static void Describe(eng::TypeInfo<AnimationManager>& t);

 private:
  eng::Animation* Player() const;
  // Plays the set's clip at `speed`; its normalized time right after.
  float Play(const AnimationSet& set, float speed);
  float RunnerSpeed() const;
};

}  // namespace game
