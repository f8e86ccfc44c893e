#pragma once
// The clip player: named clips, each with a playing state (time, speed,
// weight), played or cross-faded by name. The animation service advances it in
// frame step 7; a clip's events are sent by name to the components of this
// object when the playhead passes them, and the clips' curves pose the parts
// below it, each playing clip by its weight (a cross-fade blends the poses).
#include <list>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/Component.h"

namespace eng {

class Animation;

// One clip's playback in a player (`animation.state("walk")->speed = 1.5f`).
class AnimationState {
 public:
  float speed = 1.0f;
  WrapMode wrapMode = WrapMode::Once;  // taken from the clip when it is added

  const std::string& name() const { return name_; }
  const AnimationClip& clip() const { return *clip_; }
  float length() const { return clip_->length; }
  bool enabled() const { return enabled_; }  // playing (also while fading out)
  float weight() const { return weight_; }
  // Seconds since the clip started; keeps counting over loops.
  float time() const { return static_cast<float>(time_); }
  void SetTime(float t);
  // time / length: 1.5 is the middle of the second pass of a loop.
  float normalizedTime() const;
  void SetNormalizedTime(float n);

 private:
  friend class Animation;
  std::string name_;
  std::shared_ptr<const AnimationClip> clip_;
  double time_ = 0.0;
  float weight_ = 0.0f;
  float targetWeight_ = 0.0f;
  float fadeRate_ = 0.0f;  // weight per second
  bool enabled_ = false;
  bool fresh_ = false;  // the next step also fires the events at the current time
};

class Animation : public Component, public Animated {
 public:
  // The default clip: added when the player wakes, played when it is enabled
  // if playAutomatically and nothing plays yet.
  std::shared_ptr<const AnimationClip> clip;
  bool playAutomatically = true;

  // Adds (or replaces) the clip under `name` (the clip's own name when empty).
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = "");
  void RemoveClip(const std::string& name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // The state of a clip, null when there is none by that name.
  AnimationState* state(const std::string& name);
  const AnimationState* state(const std::string& name) const;
  AnimationState* operator[](const std::string& name) { return state(name); }

  // Plays the clip at once, stopping every other; a clip already playing goes
  // on from where it is. False (and a log line) when there is no such clip.
  bool Play();
  bool Play(const std::string& name);
  // Fades the clip in and every other playing clip out over `fadeLength`
  // seconds; a clip already playing goes on from where it is.
  bool CrossFade(const std::string& name, float fadeLength = 0.3f);
  void Stop();
  void Stop(const std::string& name);
  bool IsPlaying(const std::string& name) const;
  bool isPlaying() const;

  void Awake() override;
  void OnEnable() override;
  void Advance(float dt) override;

 private:
  AnimationState* Find(const std::string& name, const char* what);
  static void StopState(AnimationState& s);
  static void StartState(AnimationState& s);

  std::list<AnimationState> states_;  // stable: handed-out states stay valid
  PoseMixer pose_;
};

}  // namespace eng
