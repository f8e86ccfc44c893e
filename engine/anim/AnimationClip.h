#pragma once
// An animation clip as the engine sees it: a length, how it wraps, the events
// that call operations by name when the playhead passes them, and the curves
// that pose named parts of the model (child objects) by keyframes of their
// local position, rotation (Euler degrees) or scale. Nothing is skinned: a
// model is a tree of parts, and a clip moves the parts.
#include <glm/glm.hpp>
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

enum class PoseProperty { Position, Rotation, Scale };

// How a key runs on to the next one: straight, or slow out of the key and
// slow into the next (smoothstep).
enum class KeyEase { Linear, EaseInOut };

struct PoseKey {
  float time = 0.0f;               // seconds into the clip
  glm::vec3 value{0.0f};           // position, Euler degrees (Z, then X, then Y) or scale
  KeyEase ease = KeyEase::Linear;  // of the stretch from this key to the next
};

// One property of one part. `part` is a child path below the object that
// plays the clip ("Head/Jaw"), or a bare name found anywhere below it.
struct PoseCurve {
  std::string part;
  PoseProperty property = PoseProperty::Rotation;
  std::vector<PoseKey> keys;  // by time

  // The value at `localTime` seconds into the clip: the first key's before
  // it, the last key's after it, and between two keys as the earlier says.
  glm::vec3 Sample(double localTime) const;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimationEvent> events;
  std::vector<PoseCurve> curves;

  AnimationClip& AddEvent(float time, std::string functionName, Arg arg = {});
  // Adds a key to the curve of `part`'s `property` (made on first use), kept in time order.
  AnimationClip& Key(const std::string& part, PoseProperty property, float time, glm::vec3 value,
                     KeyEase ease = KeyEase::Linear);
  static std::shared_ptr<const AnimationClip> Make(std::string name, float length,
                                                   WrapMode mode = WrapMode::Once,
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
