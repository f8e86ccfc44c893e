#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"

namespace eng {

// ------------------------------------------------------------ controller --

AnimatorTransition& AnimatorTransition::When(AnimatorConditionMode mode, std::string parameter,
                                             float threshold) {
  conditions.push_back({mode, std::move(parameter), threshold});
  return *this;
}

AnimatorController& AnimatorController::AddParameter(std::string n, AnimatorParameterType type,
                                                     float defaultValue) {
  parameters_.push_back({std::move(n), type, defaultValue});
  return *this;
}

AnimatorStateDef& AnimatorController::AddState(std::string n, float length, bool loop, float speed) {
  AnimatorStateDef& s = states_.emplace_back();
  s.name = std::move(n);
  s.length = length;
  s.loop = loop;
  s.speed = speed;
  return s;
}

AnimatorStateDef& AnimatorController::AddState(std::string n, const AnimationClip& clip, float speed) {
  AnimatorStateDef& s =
      AddState(std::move(n), clip.length,
               clip.wrapMode == WrapMode::Loop || clip.wrapMode == WrapMode::PingPong, speed);
  s.clip = clip.name;
  s.events = clip.events;
  return s;
}

AnimatorStateDef& AnimatorController::AddState(std::string n, std::shared_ptr<const AnimationClip> clip,
                                               float speed) {
  if (!clip) return AddState(std::move(n), 1.0f, true, speed);
  AnimatorStateDef& s = AddState(std::move(n), *clip, speed);
  s.motion = std::move(clip);
  return s;
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  AnimatorTransition& t = transitions_.emplace_back();
  t.from = std::move(from);
  t.to = std::move(to);
  return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
  return AddTransition("", std::move(to));
}

int AnimatorController::ParameterIndex(const std::string& n) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == n) return static_cast<int>(i);
  return -1;
}

// With duplicate names the first one added is found; the later ones can't be reached by name.
int AnimatorController::StateIndex(const std::string& n) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::DefaultState() const {
  if (states_.empty()) return -1;
  // A default name that matches no state falls back to the first state, just as an unset one does.
  const int i = default_.empty() ? -1 : StateIndex(default_);
  return i >= 0 ? i : 0;
}

// -------------------------------------------------------------- animator --

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Bind();
}

// Starts over from the controller's definitions. Messages still waiting are dropped, so the state
// that was running sends no exit message. The transition length and elapsed time can stay as they
// are, since they are read only during a blend and StartTransition sets them.
void Animator::Bind() {
  params_.clear();
  pending_.clear();
  current_ = next_ = -1;
  time_ = nextTime_ = 0.0;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) params_.push_back({p.type, p.defaultValue});
  current_ = controller_->DefaultState();
  fresh_ = true;
  if (current_ >= 0) QueueState(current_, true);
}

// Parameters added to the controller after it was bound start at their defaults.
void Animator::SyncParams() {
  if (!controller_) return;
  const auto& defs = controller_->parameters();
  for (size_t i = params_.size(); i < defs.size(); ++i)
    params_.push_back({defs[i].type, defs[i].defaultValue});
}

std::optional<Animator::Param> Animator::ReadParam(const std::string& n) const {
  const int i = controller_ ? controller_->ParameterIndex(n) : -1;
  if (i < 0) return std::nullopt;
  if (static_cast<size_t>(i) < params_.size()) return params_[static_cast<size_t>(i)];
  // A const read can't extend params_, so it answers with the default that SyncParams would store.
  const AnimatorParameter& d = controller_->parameters()[static_cast<size_t>(i)];  // not synced yet
  return Param{d.type, d.defaultValue};
}

Animator::Param* Animator::FindParam(const std::string& n, AnimatorParameterType want, const char* what) {
  SyncParams();
  const int i = controller_ ? controller_->ParameterIndex(n) : -1;
  Param* p = i < 0 ? nullptr : &params_[static_cast<size_t>(i)];
  if (!p) {
    if (gameObject())
      log().Write("Animator." + std::string(what) + ": Parameter '" + n + "' does not exist.");
    return nullptr;
  }
  if (p->type != want) {
    if (gameObject())
      log().Write("Animator." + std::string(what) + ": Parameter type '" + n + "' does not match.");
    return nullptr;
  }
  return p;
}

void Animator::SetBool(const std::string& n, bool v) {
  if (Param* p = FindParam(n, AnimatorParameterType::Bool, "SetBool")) p->value = v ? 1.0f : 0.0f;
}
void Animator::SetInteger(const std::string& n, int v) {
  if (Param* p = FindParam(n, AnimatorParameterType::Int, "SetInteger")) p->value = static_cast<float>(v);
}
void Animator::SetFloat(const std::string& n, float v) {
  if (Param* p = FindParam(n, AnimatorParameterType::Float, "SetFloat")) p->value = v;
}
void Animator::SetTrigger(const std::string& n) {
  if (Param* p = FindParam(n, AnimatorParameterType::Trigger, "SetTrigger")) p->value = 1.0f;
}
void Animator::ResetTrigger(const std::string& n) {
  if (Param* p = FindParam(n, AnimatorParameterType::Trigger, "ResetTrigger")) p->value = 0.0f;
}
bool Animator::GetBool(const std::string& n) const {
  const auto p = ReadParam(n);
  return p && p->value != 0.0f;
}
int Animator::GetInteger(const std::string& n) const {
  const auto p = ReadParam(n);
  // The stored type is not checked, so a float parameter of 2.6 reads as 3.
  return p ? static_cast<int>(std::lround(p->value)) : 0;
}
float Animator::GetFloat(const std::string& n) const {
  const auto p = ReadParam(n);
  return p ? p->value : 0.0f;
}
bool Animator::HasParameter(const std::string& n) const { return ReadParam(n).has_value(); }

int Animator::Resolve(const std::string& state, const char* what) {
  const int i = controller_ ? controller_->StateIndex(state) : -1;
  if (i < 0 && gameObject())
    log().Write("Animator." + std::string(what) + ": State could not be found: '" + state + "' on " + name());
  return i;
}

// Copies the texts into the message, so it no longer depends on the controller when it is sent.
void Animator::QueueState(int state, bool enter) {
  const AnimatorStateDef& s = controller_->states()[static_cast<size_t>(state)];
  const std::string& msg = enter ? s.onEnter : s.onExit;
  if (!msg.empty()) pending_.push_back({msg, {}, s.name});
}

void Animator::QueueEvents(int state, double from, double to, bool fresh) {
  const AnimatorStateDef& s = controller_->states()[static_cast<size_t>(state)];
  // A looping state sends an event once per pass. With length 1 and an event at 0.8, a step from
  // 0.7 to 1.9 sends it twice when looping (at 0.8 and 1.8) and once when not.
  const WrapMode mode = s.loop ? WrapMode::Loop : WrapMode::ClampForever;
  for (const AnimationEvent* e : PassedEvents(s.events, s.length, mode, from, to, fresh))
    pending_.push_back({e->functionName, e->arg, s.name});
}

void Animator::Play(const std::string& state, float normalizedTime) {
  const int to = Resolve(state, "Play");
  if (to < 0) return;
  // Playing C during a blend from A to B queues the exits of B and A, then the enter of C. Playing
  // A instead queues only the exit of B, because A was never left.
  if (next_ >= 0 && next_ != to) QueueState(next_, false);
  if (current_ != to) {
    if (current_ >= 0) QueueState(current_, false);
    QueueState(to, true);
  }
  current_ = to;
  next_ = -1;
  // Normalized time becomes seconds: 0.5 in a state of length 2 starts at 1.0. Setting fresh_ lets
  // an event exactly at that time fire too.
  time_ = static_cast<double>(normalizedTime) * controller_->states()[static_cast<size_t>(to)].length;
  fresh_ = true;
}

void Animator::CrossFade(const std::string& state, float duration) {
  if (duration <= 0) return Play(state);
  const int to = Resolve(state, "CrossFade");
  if (to < 0) return;
  // During A to B, a fade to C first makes B current with its own playhead, then blends from B to
  // C. A fade to B just ends the blend early.
  if (next_ >= 0) {  // the running transition ends where it is headed
    QueueState(current_, false);
    current_ = next_;
    time_ = nextTime_;
    fresh_ = nextFresh_;
    next_ = -1;
  }
  // Fading to the state already current leaves its time alone, whereas a duration of zero or less
  // goes through Play and restarts it.
  if (to == current_) return;
  StartTransition(to, duration);
}

// The target's enter message is queued as the blend begins; the source's exit waits until the
// blend ends or is cut short.
void Animator::StartTransition(int to, float duration) {
  next_ = to;
  nextTime_ = 0.0;
  nextFresh_ = true;
  transitionLength_ = duration;
  transitionElapsed_ = 0.0f;
  QueueState(to, true);
}

double Animator::NormalizedOf(int state, double time) const {
  const float length = controller_->states()[static_cast<size_t>(state)].length;
  // A state without length counts as finished from the start, so an exit time of 1 is met at once;
  // after 0.25 seconds it reads 1.25.
  return length > 0 ? time / length : 1.0 + time;
}

AnimatorStateInfo Animator::Info(int state, double time) const {
  AnimatorStateInfo info;
  if (state < 0 || !controller_) return info;
  const AnimatorStateDef& s = controller_->states()[static_cast<size_t>(state)];
  info.name = s.name;
  info.normalizedTime = static_cast<float>(NormalizedOf(state, time));
  info.length = s.length;
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const { return Info(current_, time_); }
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) const { return Info(next_, nextTime_); }
bool Animator::IsInTransition(int) const { return next_ >= 0; }

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const auto p = ReadParam(c.parameter);
    if (!p) return false;
    float threshold = c.threshold;
    if (p->type == AnimatorParameterType::Int) threshold = static_cast<float>(std::lround(threshold));
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        holds = p->value != 0.0f;
        break;
      case AnimatorConditionMode::IfNot:
        holds = p->value == 0.0f;
        break;
      case AnimatorConditionMode::Greater:
        holds = p->value > threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = p->value < threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = p->value == threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = p->value != threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, double prevTime) const {
  if (!t.hasExitTime) return true;
  const double n = NormalizedOf(current_, time_);
  const double e = t.exitTime;
  if (controller_->states()[static_cast<size_t>(current_)].loop && e < 1.0) {
    // Each pass of a loop reaches the exit time again.
    const double p = NormalizedOf(current_, prevTime);
    // The first test holds for the rest of the pass, so conditions may become true after the exit
    // time. The second catches a step that jumps over it: with exit time 0.9, going from 0.85 to
    // 1.05 leaves a fraction of 0.05, but floor(0.15) = 0 exceeds floor(-0.05) = -1.
    return n - std::floor(n) >= e || std::floor(n - e) > std::floor(p - e);
  }
  return n >= e;
}

// Clears the triggers this transition tests, in whatever mode, and leaves other triggers set.
// Indexing params_ relies on the SyncParams call at the top of Advance.
void Animator::Take(const AnimatorTransition& t, int to) {
  for (const AnimatorCondition& c : t.conditions) {
    const int i = controller_->ParameterIndex(c.parameter);
    if (i >= 0 && params_[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
      params_[static_cast<size_t>(i)].value = 0.0f;
  }
  if (t.duration > 0) return StartTransition(to, t.duration);
  QueueState(current_, false);
  current_ = to;
  time_ = 0.0;
  fresh_ = true;
  QueueState(to, true);
}

// Any-state transitions first, then those of the current state, each in the
// order they were added; the first that holds is taken (one per step).
bool Animator::TryTransitions(double prevTime) {
  const std::string& here = controller_->states()[static_cast<size_t>(current_)].name;
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : controller_->transitions()) {
      const bool any = t.from.empty();
      if (pass == 0 ? !any : (any || t.from != here)) continue;
      const int to = controller_->StateIndex(t.to);
      // A target name that matches no state is passed over. Without the self check, an any-state
      // transition whose condition stays true would enter its target again on every step.
      if (to < 0 || (any && to == current_ && !t.canTransitionToSelf)) continue;
      if (!ExitTimeReached(t, prevTime) || !ConditionsHold(t)) continue;
      Take(t, to);
      return true;
    }
  }
  return false;
}

void Animator::Advance(float dt) {
  SyncParams();
  if (controller_ && current_ >= 0) {
    const auto& states = controller_->states();
    const double k = static_cast<double>(dt) * speed;
    double prev = time_;
    time_ += k * states[static_cast<size_t>(current_)].speed;
    if (next_ < 0) {
      if (time_ > prev) {
        QueueEvents(current_, prev, time_, fresh_);
        fresh_ = false;
      }
    } else {
      // Blending: the target is in charge and sends the events.
      const double nprev = nextTime_;
      nextTime_ += k * states[static_cast<size_t>(next_)].speed;
      if (nextTime_ > nprev) {
        QueueEvents(next_, nprev, nextTime_, nextFresh_);
        nextFresh_ = false;
      }
      transitionElapsed_ += static_cast<float>(k);
      if (transitionElapsed_ >= transitionLength_) {
        QueueState(current_, false);
        current_ = next_;
        time_ = nextTime_;
        fresh_ = nextFresh_;
        next_ = -1;
        prev = nprev;
      }
    }
    if (next_ < 0) TryTransitions(prev);
    Pose();
  }
  std::vector<Message> out;
  out.swap(pending_);
  for (const Message& m : out) {
    if (!isActiveAndEnabled() || gameObject()->destroyMarked()) break;
    SendAnimationEvent(*gameObject(), m.functionName, m.arg, m.source);
  }
}

void Animator::Pose() {
  const auto& states = controller_->states();
  const AnimatorStateDef& cur = states[static_cast<size_t>(current_)];
  const AnimatorStateDef* nxt = next_ >= 0 ? &states[static_cast<size_t>(next_)] : nullptr;
  const bool any = PoseMixer::Poses(cur.motion.get()) || (nxt && PoseMixer::Poses(nxt->motion.get()));
  if (!any && pose_.empty()) return;
  auto local = [](const AnimatorStateDef& s, double t) {
    return LocalTime(s.length, s.loop ? WrapMode::Loop : WrapMode::ClampForever, t);
  };
  const float blend =
      nxt && transitionLength_ > 0 ? std::min(1.0f, transitionElapsed_ / transitionLength_) : 0.0f;
  pose_.Begin();
  if (cur.motion) pose_.Add(*gameObject(), cur.motion, local(cur, time_), 1.0f - blend);
  if (nxt && nxt->motion) pose_.Add(*gameObject(), nxt->motion, local(*nxt, nextTime_), blend);
  pose_.Apply();
}

void Animator::Awake() { AnimationService::Of(engine()).Register(*this, *this); }

void Animator::OnEnable() {
  // The reset happens on enabling, so a disabled animator still reports its last state. A Play
  // call made while it is disabled is overwritten here unless keepStateOnDisable was set.
  if (needsReset_) Bind();
  needsReset_ = false;
}

void Animator::OnDisable() {
  if (!keepStateOnDisable) needsReset_ = true;
  // The parts go back to rest: a figure that goes limp hangs from its bones as built.
  pose_.Rest();
}

}  // namespace eng
