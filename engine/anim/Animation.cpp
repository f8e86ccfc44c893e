#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace eng {

void AnimationState::SetTime(float t) {
  time_ = t;
  fresh_ = true;
}

// Advance does not wrap the time, so a looping clip of 2 s at time 5 gives 2.5.
float AnimationState::normalizedTime() const {
  return clip_->length > 0 ? static_cast<float>(time_ / clip_->length) : 0.0f;
}

void AnimationState::SetNormalizedTime(float n) { SetTime(n * clip_->length); }

void Animation::AddClip(std::shared_ptr<const AnimationClip> c, std::string name) {
  if (!c) return;
  if (name.empty()) name = c->name;
  // A known name swaps the clip in place: time, weight and the enabled flag carry on, but the wrap
  // mode is taken anew.
  if (AnimationState* s = state(name)) {
    s->clip_ = std::move(c);
    s->wrapMode = s->clip_->wrapMode;
    return;
  }
  AnimationState& s = states_.emplace_back();
  s.name_ = std::move(name);
  s.clip_ = std::move(c);
  s.wrapMode = s.clip_->wrapMode;
}

void Animation::RemoveClip(const std::string& name) {
  states_.remove_if([&](const AnimationState& s) { return s.name_ == name; });
}

AnimationState* Animation::state(const std::string& name) {
  for (AnimationState& s : states_)
    if (s.name_ == name) return &s;
  return nullptr;
}

const AnimationState* Animation::state(const std::string& name) const {
  for (const AnimationState& s : states_)
    if (s.name_ == name) return &s;
  return nullptr;
}

AnimationState* Animation::Find(const std::string& name, const char* what) {
  AnimationState* s = state(name);
  if (!s && gameObject())
    log().Write(std::string("Animation.") + what + ": no clip named '" + name + "' on " + this->name());
  return s;
}

// The caller must set a target weight above 0 afterwards, or the next Advance stops the state
// again.
void Animation::StartState(AnimationState& s) {
  s.enabled_ = true;
  s.time_ = 0.0;
  s.weight_ = 0.0f;
  s.fresh_ = true;
}

void Animation::StopState(AnimationState& s) {
  s.enabled_ = false;
  s.time_ = 0.0;
  s.weight_ = 0.0f;
  s.targetWeight_ = 0.0f;
  s.fresh_ = false;
}

bool Animation::Play() {
  if (!clip) {
    if (gameObject()) log().Write("Animation.Play: no default clip on " + name());
    return false;
  }
  if (!state(clip->name)) AddClip(clip);
  return Play(clip->name);
}

bool Animation::Play(const std::string& name) {
  AnimationState* target = Find(name, "Play");
  if (!target) return false;
  for (AnimationState& s : states_)
    if (&s != target) StopState(s);
  // A target that is already enabled keeps its time, so calling Play every frame does not restart
  // it.
  if (!target->enabled_) StartState(*target);
  target->weight_ = target->targetWeight_ = 1.0f;
  return true;
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
  if (fadeLength <= 0) return Play(name);
  AnimationState* target = Find(name, "CrossFade");
  if (!target) return false;
  if (!target->enabled_) StartState(*target);
  // Weight per second: a fade of 0.25 s gives 4, so a step of 0.05 s moves a weight by 0.2. A
  // state already down at 0.5 is gone in half the fade.
  const float rate = 1.0f / fadeLength;
  for (AnimationState& s : states_) {
    if (!s.enabled_) continue;
    s.targetWeight_ = &s == target ? 1.0f : 0.0f;
    s.fadeRate_ = rate;
  }
  return true;
}

void Animation::Stop() {
  for (AnimationState& s : states_) StopState(s);
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* s = state(name)) StopState(*s);
}

bool Animation::IsPlaying(const std::string& name) const {
  const AnimationState* s = state(name);
  return s && s->enabled_;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled_; });
}

void Animation::Awake() {
  if (clip && !state(clip->name)) AddClip(clip);
  AnimationService::Of(engine()).Register(*this, *this);
}

void Animation::OnEnable() {
  if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::Advance(float dt) {
  struct Due {
    std::string functionName;
    Arg arg;
    std::string clip;
  };
  std::vector<Due> due;
  bool posing = !pose_.empty();
  pose_.Begin();
  for (AnimationState& s : states_) {
    if (!s.enabled_) continue;
    const double from = s.time_;
    const double to = from + static_cast<double>(dt) * s.speed;
    const double length = s.clip_->length;
    // Only a clip that is coming in or staying sends its events; one that is
    // fading out has handed over.
    if (to > from) {
      if (s.targetWeight_ > 0)
        for (const AnimationEvent* e : PassedEvents(s.clip_->events, length, s.wrapMode, from, to, s.fresh_))
          due.push_back({e->functionName, e->arg, s.name_});
      s.fresh_ = false;
    }
    s.time_ = to;
    if (s.weight_ < s.targetWeight_)
      s.weight_ = std::min(s.targetWeight_, s.weight_ + s.fadeRate_ * dt);
    else if (s.weight_ > s.targetWeight_)
      s.weight_ = std::max(s.targetWeight_, s.weight_ - s.fadeRate_ * dt);
    const bool ended = s.wrapMode == WrapMode::Once && (s.speed >= 0 ? to >= length : to <= 0);
    if (ended || (s.targetWeight_ <= 0 && s.weight_ <= 0)) {
      StopState(s);
    } else if (PoseMixer::Poses(s.clip_.get())) {
      pose_.Add(*gameObject(), s.clip_, LocalTime(length, s.wrapMode, to), s.weight_);
      posing = true;
    }
  }
  if (posing) pose_.Apply();
  for (const Due& d : due) {
    if (!isActiveAndEnabled() || gameObject()->destroyMarked()) break;
    SendAnimationEvent(*gameObject(), d.functionName, d.arg, d.clip);
  }
}

}  // namespace eng
