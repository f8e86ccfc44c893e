#pragma once
// An animation clip as the engine sees it: a length, how it wraps, and the
// events that call operations by name when the playhead passes them. Nothing is
// posed or skinned; what a clip "moves" is left to the renderer.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace eng {

enum class WrapMode {
  Once,          // plays to the end, then stops and rewinds
  Loop,          // starts again at the end
  PingPong,      // forwards, then backwards, and so on
  ClampForever,  // plays to the end and holds the last frame, still playing
};

// At `time` seconds into the clip, the message `functionName` (with `arg`)
// goes to the components of the playing object.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  Arg arg;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimationEvent> events;

  AnimationClip& AddEvent(float time, std::string functionName, Arg arg = {});
  static std::shared_ptr<const AnimationClip> Make(std::string name, float length, WrapMode mode = WrapMode::Once,
                                                   std::vector<AnimationEvent> events = {});
};

// Position inside the clip at `t` seconds of play (t counts on past the end).
double LocalTime(double length, WrapMode mode, double t);

// The events passed when play time moves forward from `from` to `to` seconds
// (unwrapped: a loop keeps counting), in the order they are passed; each pass
// of a loop or ping-pong passes its events again. An event exactly at `from`
// counts only when `includeFrom` (the first step after a start or a seek).
std::vector<const AnimationEvent*> PassedEvents(const std::vector<AnimationEvent>& events, double length,
                                                WrapMode mode, double from, double to, bool includeFrom);

}  // namespace eng
