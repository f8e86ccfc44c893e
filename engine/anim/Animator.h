#pragma once
// The state machine player: a controller (states, parameters, transitions)
// built in code by the scene, and the Animator component that runs it on an
// object. The animation service advances it in frame step 7: the state's time
// runs on, its events and its enter/exit messages go out by name, and the
// first transition whose conditions hold is taken. A state's motion clip
// poses the parts below the object; during a transition the two states'
// poses blend by the time the transition has run.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/Component.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0.0f;  // bools and triggers: non-zero is true
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

struct AnimatorStateDef {
  std::string name;
  std::string clip;                             // name of the clip the state shows
  std::shared_ptr<const AnimationClip> motion;  // its curves pose the parts (null: nothing posed)
  float length = 1.0f;                          // seconds of one pass at speed 1
  bool loop = true;  // a state that does not loop holds its end (normalized time counts on)
  float speed = 1.0f;
  std::vector<AnimationEvent> events;  // seconds into the pass
  std::string onEnter, onExit;         // messages sent by name when the state is entered / left (empty: none)
};

// A transition from one state (or from any state) to another. Built fluently:
//   ctl.AddTransition("Idle", "Walk").If("walk").Duration(0.1f);
struct AnimatorTransition {
  std::string from;  // empty: any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.0f;             // normalized time of the source state
  float duration = 0.0f;             // seconds of blending; the target is entered at its start
  bool canTransitionToSelf = false;  // any-state transitions only

  AnimatorTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f);
  AnimatorTransition& If(std::string parameter) {
    return When(AnimatorConditionMode::If, std::move(parameter));
  }
  AnimatorTransition& IfNot(std::string parameter) {
    return When(AnimatorConditionMode::IfNot, std::move(parameter));
  }
  AnimatorTransition& Greater(std::string p, float v) {
    return When(AnimatorConditionMode::Greater, std::move(p), v);
  }
  AnimatorTransition& Less(std::string p, float v) {
    return When(AnimatorConditionMode::Less, std::move(p), v);
  }
  AnimatorTransition& Equals(std::string p, float v) {
    return When(AnimatorConditionMode::Equals, std::move(p), v);
  }
  AnimatorTransition& NotEqual(std::string p, float v) {
    return When(AnimatorConditionMode::NotEqual, std::move(p), v);
  }
  AnimatorTransition& ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
  AnimatorTransition& Duration(float seconds) {
    duration = seconds;
    return *this;
  }
  AnimatorTransition& ToSelf(bool allowed = true) {
    canTransitionToSelf = allowed;
    return *this;
  }
};

class AnimatorController {
 public:
  std::string name;

  AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
  // The first state added is the default state unless SetDefaultState names another.
  AnimatorStateDef& AddState(std::string name, float length = 1.0f, bool loop = true, float speed = 1.0f);
  // A state playing `clip`: its length, events and looping (Loop and PingPong loop).
  AnimatorStateDef& AddState(std::string name, const AnimationClip& clip, float speed = 1.0f);
  // The same, and the clip's curves pose the parts while the state plays.
  AnimatorStateDef& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
  AnimatorTransition& AddTransition(std::string from, std::string to);
  AnimatorTransition& AddAnyStateTransition(std::string to);
  void SetDefaultState(std::string name) { default_ = std::move(name); }

  const std::deque<AnimatorParameter>& parameters() const { return parameters_; }
  const std::deque<AnimatorStateDef>& states() const { return states_; }
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
  int ParameterIndex(const std::string& name) const;  // -1 when missing
  int StateIndex(const std::string& name) const;      // -1 when missing
  int DefaultState() const;                           // -1 when there are no states

 private:
  // Deques: references handed out by the Add calls stay valid.
  std::deque<AnimatorParameter> parameters_;
  std::deque<AnimatorStateDef> states_;
  std::deque<AnimatorTransition> transitions_;
  std::string default_;
};

struct AnimatorStateInfo {
  std::string name;             // empty when there is no state
  float normalizedTime = 0.0f;  // passes so far: 2.25 is a quarter into the third pass
  float length = 0.0f;          // seconds of one pass at speed 1
  float speed = 1.0f;
  bool loop = false;
  bool IsName(const std::string& n) const { return !name.empty() && name == n; }
};

class Animator : public Component, public Animated {
 public:
  float speed = 1.0f;  // multiplies every state's speed
  // Unless set, disabling the animator (or its object) returns it to the
  // default state with the parameters at their defaults when it is enabled
  // again. Disabling it puts the parts it posed back at their rest pose.
  bool keepStateOnDisable = false;

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Binds the controller: parameters at their defaults, the default state entered at the next step.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  // Unknown names and wrong types write a log line and change nothing.
  void SetBool(const std::string& name, bool v);
  void SetInteger(const std::string& name, int v);
  void SetFloat(const std::string& name, float v);
  // A trigger stays set until a transition that tests it is taken, or it is reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;  // also reads a trigger
  int GetInteger(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // Jumps to the state now (ending any transition) at the given normalized
  // time; its enter message (and the old state's exit) go out at the next step.
  void Play(const std::string& state, float normalizedTime = 0.0f);
  // Starts a transition of `duration` seconds to the state now.
  void CrossFade(const std::string& state, float duration);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;  // empty name outside transitions
  bool IsInTransition(int layer = 0) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Advance(float dt) override;

 private:
  struct Message {
    std::string functionName;
    Arg arg;
    std::string source;
  };
  struct Param {
    AnimatorParameterType type;
    float value;
  };

  void Bind();
  void SyncParams();
  Param* FindParam(const std::string& name, AnimatorParameterType want, const char* what);
  std::optional<Param> ReadParam(const std::string& name) const;
  AnimatorStateInfo Info(int state, double time) const;
  double NormalizedOf(int state, double time) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool ExitTimeReached(const AnimatorTransition& t, double prevTime) const;
  bool TryTransitions(double prevTime);
  void Take(const AnimatorTransition& t, int to);
  void StartTransition(int to, float duration);
  void QueueState(int state, bool enter);
  void QueueEvents(int state, double from, double to, bool fresh);
  int Resolve(const std::string& state, const char* what);
  void Pose();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Param> params_;
  int current_ = -1;
  double time_ = 0.0;  // seconds into the current state, speeds applied
  bool fresh_ = false;
  int next_ = -1;  // target of the running transition
  double nextTime_ = 0.0;
  bool nextFresh_ = false;
  float transitionLength_ = 0.0f;
  float transitionElapsed_ = 0.0f;
  bool needsReset_ = false;
  std::vector<Message> pending_;  // messages waiting for the next step
  PoseMixer pose_;
};

}  // namespace eng
