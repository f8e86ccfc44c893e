#pragma once
// The value-tweening service: moves, scales, turns, fades and value tweens on
// scene objects, advanced once per frame (Phase::Tweens) in the order they
// were started.
//
// Rules every tween follows:
// - It takes over when its delay ends (at once with none): its start value is
//   read then, and it removes, without completion, the tweens of the same kind
//   on the same object that are past their delay. A tween still in its delay
//   is left alone and takes over in its turn.
// - A "from" tween puts the object on its from-value at once, even with a delay.
// - A time of 0 lands on the target when the tween takes over.
// - At the end the target value is set exactly, the tween stops, then its
//   completion is sent by name (like GameObject::SendMessage) to the completion
//   target, by default the tweened object. What the completion does applies to
//   the tweens after it in the same pass; tweens it starts first advance in the
//   next frame.
// - A tween needs an active target: one started on an inactive object is not
//   added; one whose object is deactivated or destroyed is removed without
//   completion.
// - Looping tweens (loop, ping-pong) never complete.
// - Time is the scaled frame time unless the tween ignores the time scale. A
//   tween's clock starts in the frame after the one that started it, so its
//   delay and time are counted like those of a delayed call.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Service.h"
#include "engine/core/TypeInfo.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPath.h"

namespace eng {

class Fadeable;

enum class TweenKind {
  Move,  // also path tweens
  Scale,
  Rotate,
  Fade,
  Value,
  ShakePosition,
  ShakeRotation,
  ShakeScale,
  PunchPosition,
  PunchRotation,
  PunchScale,
};

enum class LoopType { None, Loop, PingPong };

// Which components of a vector a tween writes; the others are left as they are.
namespace Axis {
constexpr unsigned X = 1, Y = 2, Z = 4;
constexpr unsigned XY = X | Y, All = X | Y | Z;
}  // namespace Axis

using TweenId = std::uint64_t;  // 0: no tween

struct TweenArgs {
  float time = 1.0f;   // seconds
  float delay = 0.0f;  // seconds before it takes over
  EaseType ease = Ease::kDefault;
  LoopType loop = LoopType::None;
  bool ignoreTimeScale = false;
  bool isLocal = false;          // local position / rotation instead of world
  unsigned axes = Axis::All;     // move, scale, rotate, shake, punch
  bool includeChildren = false;  // fade: also the active children's fadeables
  std::string name;              // optional, for Stop(obj, name) / Count

  // Path tweens.
  bool orientToPath = false;  // look a little ahead along the path
  float lookAhead = 0.05f;    // fraction of the path to look ahead
  bool moveToPath = true;     // first go from where the object is to the path start

  // Calls by name; an empty target means the tweened object.
  std::string onStart;
  Ref<GameObject> onStartTarget;
  Arg onStartParams;
  std::string onUpdate;  // value tweens pass the current value (float)
  Ref<GameObject> onUpdateTarget;
  Arg onUpdateParams;
  std::string onComplete;
  Ref<GameObject> onCompleteTarget;
  Arg onCompleteParams;

  // The common case: a time, a delay and an ease, the rest as by default.
  static TweenArgs Make(float time, float delay = 0.0f, EaseType ease = Ease::kDefault) {
    TweenArgs a;
    a.time = time;
    a.delay = delay;
    a.ease = ease;
    return a;
  }
};

class TweenService : public Service {
 public:
  TweenService() = default;
  ~TweenService() override;

  // The engine's tween service, added first if it has none.
  static TweenService& Of(Engine& engine);

  // ---- starting tweens (each returns 0 when nothing was added) ----
  // Position (world, or local with isLocal; screen elements use it too).
  TweenId MoveTo(GameObject* obj, const glm::vec3& position, const TweenArgs& a);
  TweenId MoveFrom(GameObject* obj, const glm::vec3& position, const TweenArgs& a);
  TweenId MoveBy(GameObject* obj, const glm::vec3& amount, const TweenArgs& a);   // in the object's own axes
  TweenId MoveAdd(GameObject* obj, const glm::vec3& amount, const TweenArgs& a);  // in world (or parent) axes
  // Local scale.
  TweenId ScaleTo(GameObject* obj, const glm::vec3& scale, const TweenArgs& a);
  TweenId ScaleFrom(GameObject* obj, const glm::vec3& scale, const TweenArgs& a);
  TweenId ScaleBy(GameObject* obj, const glm::vec3& factor, const TweenArgs& a);  // multiplies
  TweenId ScaleAdd(GameObject* obj, const glm::vec3& amount, const TweenArgs& a);
  // Euler angles in degrees; To and From turn the shortest way.
  TweenId RotateTo(GameObject* obj, const glm::vec3& euler, const TweenArgs& a);
  TweenId RotateFrom(GameObject* obj, const glm::vec3& euler, const TweenArgs& a);
  TweenId RotateBy(GameObject* obj, const glm::vec3& turns, const TweenArgs& a);     // full turns
  TweenId RotateAdd(GameObject* obj, const glm::vec3& degrees, const TweenArgs& a);  // degrees
  // Alpha of the object's Fadeable components.
  TweenId FadeTo(GameObject* obj, float alpha, const TweenArgs& a);
  TweenId FadeFrom(GameObject* obj, float alpha, const TweenArgs& a);
  // A float from `from` to `to`, delivered each update through a.onUpdate.
  TweenId ValueTo(GameObject* obj, float from, float to, const TweenArgs& a);
  // Random offsets up to `amount`, shrinking to none; ends where it started.
  TweenId ShakePosition(GameObject* obj, const glm::vec3& amount, const TweenArgs& a);
  TweenId ShakeRotation(GameObject* obj, const glm::vec3& degrees, const TweenArgs& a);
  TweenId ShakeScale(GameObject* obj, const glm::vec3& amount, const TweenArgs& a);
  // A kick of `amount` that swings back and settles where it started.
  TweenId PunchPosition(GameObject* obj, const glm::vec3& amount, const TweenArgs& a);
  TweenId PunchRotation(GameObject* obj, const glm::vec3& degrees, const TweenArgs& a);
  TweenId PunchScale(GameObject* obj, const glm::vec3& amount, const TweenArgs& a);
  // Along the named TweenPath (nodes are world positions, or local ones with
  // isLocal). An unknown path writes a log line and adds nothing.
  TweenId MoveToPath(GameObject* obj, std::string_view pathName, const TweenArgs& a);
  TweenId MoveToPath(GameObject* obj, const std::vector<glm::vec3>& nodes, const TweenArgs& a);

  // ---- stopping and asking ----
  // Removes (without completion) the object's tweens, all or of one kind.
  void Stop(GameObject* obj);
  void Stop(GameObject* obj, TweenKind kind);
  // By kind name: "move", "scale", "rotate", "fade", "value", "shake" (all
  // shakes), "punch" (all punches), or one exact kind ("shakePosition" ...),
  // any case. Anything else stops the tweens whose TweenArgs::name matches.
  void Stop(GameObject* obj, std::string_view kindOrName);
  void Stop(TweenId id);
  void StopAll();
  // Tweens on the object, running or waiting out their delay.
  int Count(const GameObject* obj) const;
  int Count(const GameObject* obj, TweenKind kind) const;
  bool IsRunning(TweenId id) const;  // added and not yet ended or removed
  int size() const;                  // all tweens

  // ---- Service ----
  void OnPhase(Phase phase, Engine& engine) override;
  void OnObjectDeactivated(GameObject& obj) override;
  void OnObjectDestroyed(GameObject& obj) override;

 private:
  enum class Op { To, From, By, Add, Offset };
  struct FadeChannel {
    Ref<Component> owner;
    Fadeable* fadeable = nullptr;
    float start = 1.0f, end = 1.0f;
  };
  struct Tween {
    TweenId id = 0;
    TweenKind kind = TweenKind::Move;
    Op op = Op::To;
    Ref<GameObject> target;
    TweenArgs args;
    glm::vec3 amount{0.0f};  // the to / from / by / add / shake / punch vector
    glm::vec3 start{0.0f}, end{0.0f};
    std::vector<FadeChannel> fades;
    std::vector<glm::vec3> pathNodes;
    CatmullRomPath path;
    Ref<GameObject> startTarget, updateTarget, completeTarget;
    double delayLeft = 0.0;
    double elapsed = 0.0;
    long startFrame = 0;
    bool running = false;  // past its delay
    bool landed = false;   // a time-0 tween already on its target
    bool removed = false;
  };

  TweenId Add(TweenKind kind, Op op, GameObject* obj, const glm::vec3& amount, const TweenArgs& a,
              std::vector<glm::vec3> pathNodes = {});
  void TakeOver(size_t index);
  void Advance(size_t index, long frame, float scaled, float unscaled);
  // Writes the value at linear fraction 0..1; a value tween's value is returned.
  float Apply(Tween& tw, float fraction);
  void SendUpdate(size_t index, float value);
  void Complete(size_t index);
  void Send(const Ref<GameObject>& to, const std::string& method, const Arg& arg);
  void Sweep();
  static std::vector<FadeChannel> FindFadeables(GameObject& obj, bool children);

  std::vector<Tween> tweens_;  // in start order; entries leave only in Sweep
  TweenId nextId_ = 1;
};

}  // namespace eng
