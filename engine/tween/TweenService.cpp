#include "engine/tween/TweenService.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fadeable.h"

namespace eng {

namespace {

// The part of the transform a kind writes. Fade and value tweens have None, since they write no
// transform.
enum class Channel { Position, Scale, Rotation, None };

Channel ChannelOf(TweenKind k) {
  switch (k) {
    case TweenKind::Move:
    case TweenKind::ShakePosition:
    case TweenKind::PunchPosition:
      return Channel::Position;
    case TweenKind::Scale:
    case TweenKind::ShakeScale:
    case TweenKind::PunchScale:
      return Channel::Scale;
    case TweenKind::Rotate:
    case TweenKind::ShakeRotation:
    case TweenKind::PunchRotation:
      return Channel::Rotation;
    default:
      return Channel::None;
  }
}

bool IsShake(TweenKind k) {
  return k == TweenKind::ShakePosition || k == TweenKind::ShakeRotation || k == TweenKind::ShakeScale;
}
bool IsPunch(TweenKind k) {
  return k == TweenKind::PunchPosition || k == TweenKind::PunchRotation || k == TweenKind::PunchScale;
}

glm::vec3 Read(Channel ch, const Transform& t, bool local) {
  switch (ch) {
    case Channel::Position:
      return local ? t.localPosition() : t.position();
    case Channel::Scale:
      return t.localScale();
    case Channel::Rotation:
      return local ? t.localEulerAngles() : t.eulerAngles();
    case Channel::None:
      break;
  }
  return glm::vec3(0.0f);
}

// Writes the components of v that `axes` names; the others keep their value.
void Write(Channel ch, Transform& t, bool local, glm::vec3 v, unsigned axes) {
  // Masked-out axes are read back at each write, so other code or another tween can drive them
  // meanwhile.
  if ((axes & Axis::All) != Axis::All) {
    const glm::vec3 cur = Read(ch, t, local);
    for (int i = 0; i < 3; ++i)
      if (!(axes & (1u << i))) v[i] = cur[i];
  }
  switch (ch) {
    case Channel::Position:
      local ? t.SetLocalPosition(v) : t.SetPosition(v);
      break;
    case Channel::Scale:
      t.SetLocalScale(v);
      break;
    case Channel::Rotation:
      local ? t.SetLocalEulerAngles(v) : t.SetEulerAngles(v);
      break;
    case Channel::None:
      break;
  }
}

glm::vec3 Masked(const glm::vec3& v, unsigned axes) {
  glm::vec3 out(0.0f);
  for (int i = 0; i < 3; ++i)
    if (axes & (1u << i)) out[i] = v[i];
  return out;
}

// The angle equal to `to` (mod 360) that lies at most half a turn from `from`.
float Shortest(float from, float to) {
  // fmod leaves a difference between -360 and 360, and one correction brings it within half a
  // turn. From 350 to 10, -340 becomes 20, so the result is 370 and the angle runs 20 degrees
  // forward.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return from + d;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

TweenService::~TweenService() = default;

TweenService& TweenService::Of(Engine& engine) {
  if (TweenService* t = engine.GetService<TweenService>()) return *t;
  return engine.AddService<TweenService>();
}

// ------------------------------------------------------------- starting --

TweenId TweenService::MoveTo(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::Move, Op::To, o, v, a);
}
TweenId TweenService::MoveFrom(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::Move, Op::From, o, v, a);
}
TweenId TweenService::MoveBy(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::Move, Op::By, o, v, a);
}
TweenId TweenService::MoveAdd(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::Move, Op::Add, o, v, a);
}
TweenId TweenService::ScaleTo(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::Scale, Op::To, o, v, a);
}
TweenId TweenService::ScaleFrom(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::Scale, Op::From, o, v, a);
}
TweenId TweenService::ScaleBy(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::Scale, Op::By, o, v, a);
}
TweenId TweenService::ScaleAdd(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::Scale, Op::Add, o, v, a);
}
TweenId TweenService::RotateTo(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::Rotate, Op::To, o, v, a);
}
TweenId TweenService::RotateFrom(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::Rotate, Op::From, o, v, a);
}
TweenId TweenService::RotateBy(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::Rotate, Op::By, o, v, a);
}
TweenId TweenService::RotateAdd(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::Rotate, Op::Add, o, v, a);
}
TweenId TweenService::FadeTo(GameObject* o, float alpha, const TweenArgs& a) {
  return Add(TweenKind::Fade, Op::To, o, glm::vec3(alpha), a);
}
TweenId TweenService::FadeFrom(GameObject* o, float alpha, const TweenArgs& a) {
  return Add(TweenKind::Fade, Op::From, o, glm::vec3(alpha), a);
}
// The two ends travel in x and y of the amount; Add unpacks them.
TweenId TweenService::ValueTo(GameObject* o, float from, float to, const TweenArgs& a) {
  return Add(TweenKind::Value, Op::To, o, glm::vec3(from, to, 0.0f), a);
}
TweenId TweenService::ShakePosition(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::ShakePosition, Op::Offset, o, v, a);
}
TweenId TweenService::ShakeRotation(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::ShakeRotation, Op::Offset, o, v, a);
}
TweenId TweenService::ShakeScale(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::ShakeScale, Op::Offset, o, v, a);
}
TweenId TweenService::PunchPosition(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::PunchPosition, Op::Offset, o, v, a);
}
TweenId TweenService::PunchRotation(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::PunchRotation, Op::Offset, o, v, a);
}
TweenId TweenService::PunchScale(GameObject* o, const glm::vec3& v, const TweenArgs& a) {
  return Add(TweenKind::PunchScale, Op::Offset, o, v, a);
}

TweenId TweenService::MoveToPath(GameObject* o, std::string_view pathName, const TweenArgs& a) {
  if (!o) return 0;
  const TweenPath* path = TweenPath::Find(o->engine(), pathName);
  if (!path || path->nodes.empty()) {
    o->engine().log().Write("Tween path '" + std::string(pathName) + "' not found");
    return 0;
  }
  return MoveToPath(o, path->nodes, a);
}

TweenId TweenService::MoveToPath(GameObject* o, const std::vector<glm::vec3>& nodes, const TweenArgs& a) {
  if (nodes.empty()) return 0;
  // The last node doubles as the amount. The nodes are copied into the tween, so later edits to
  // the path do not reach it.
  return Add(TweenKind::Move, Op::To, o, nodes.back(), a, nodes);
}

// Common entry of the start methods. Gives 0 and queues nothing for an object that is null,
// inactive or marked for destruction. Negative times and delays become 0, and callbacks without a
// target of their own go to the tweened object. A from-tween writes its start value here, even
// when a delay follows. A tween without delay is taken over before the call returns, so its start
// callback runs inside this call.
TweenId TweenService::Add(TweenKind kind, Op op, GameObject* obj, const glm::vec3& amount, const TweenArgs& a,
                          std::vector<glm::vec3> pathNodes) {
  if (!obj || !obj->activeInHierarchy() || obj->destroyMarked()) return 0;

  Tween tw;
  tw.id = nextId_++;
  tw.kind = kind;
  tw.op = op;
  tw.target = obj;
  tw.args = a;
  tw.args.time = std::max(0.0f, a.time);
  tw.args.delay = std::max(0.0f, a.delay);
  tw.amount = amount;
  tw.pathNodes = std::move(pathNodes);
  tw.startTarget = a.onStartTarget ? a.onStartTarget : Ref<GameObject>(obj);
  tw.updateTarget = a.onUpdateTarget ? a.onUpdateTarget : Ref<GameObject>(obj);
  tw.completeTarget = a.onCompleteTarget ? a.onCompleteTarget : Ref<GameObject>(obj);
  tw.delayLeft = tw.args.delay;
  // Advance compares this with the current frame and gives a tween no time in the frame that
  // started it.
  tw.startFrame = obj->engine().time().frameCount();

  if (kind == TweenKind::Value) {
    tw.start = glm::vec3(amount.x);
    tw.end = glm::vec3(amount.y);
  } else if (op == Op::From) {
    // The object goes to the from-value now and tweens back to where it was.
    if (kind == TweenKind::Fade) {
      tw.fades = FindFadeables(*obj, a.includeChildren);
      for (FadeChannel& f : tw.fades) {
        f.end = f.fadeable->alpha();
        f.start = amount.x;
        f.fadeable->SetAlpha(f.start);
      }
    } else {
      const Channel ch = ChannelOf(kind);
      const glm::vec3 cur = Read(ch, obj->transform(), a.isLocal);
      tw.start = cur;
      tw.end = cur;
      for (int i = 0; i < 3; ++i) {
        if (!(a.axes & (1u << i))) continue;
        tw.start[i] = amount[i];
        // The start keeps the given angle, so the end is the one shifted by full turns: from 350
        // back to 10 runs 350 to 370.
        if (ch == Channel::Rotation) tw.end[i] = Shortest(amount[i], cur[i]);
      }
      Write(ch, obj->transform(), a.isLocal, tw.start, a.axes);
    }
  }

  tweens_.push_back(std::move(tw));
  const size_t index = tweens_.size() - 1;
  const TweenId id = tweens_[index].id;
  if (tweens_[index].args.delay <= 0.0f) TakeOver(index);
  return id;
}

std::vector<TweenService::FadeChannel> TweenService::FindFadeables(GameObject& obj, bool children) {
  std::vector<FadeChannel> out;
  const std::vector<Fadeable*> found =
      children ? obj.GetComponentsInChildren<Fadeable>() : obj.GetComponents<Fadeable>();
  for (Fadeable* f : found) {
    auto* c = dynamic_cast<Component*>(f);
    if (!c) continue;
    out.push_back(FadeChannel{Ref<Component>(c), f, f->alpha(), f->alpha()});
  }
  return out;
}

// ------------------------------------------------------------- takeover --

void TweenService::TakeOver(size_t index) {
  {
    Tween& tw = tweens_[index];
    GameObject* obj = tw.target.get();
    if (!obj) {
      tw.removed = true;
      return;
    }
    Transform& tr = obj->transform();
    const TweenArgs& a = tw.args;
    const Channel ch = ChannelOf(tw.kind);

    // The start value is read now (a from-tween fixed its own at the start).
    if (tw.kind == TweenKind::Fade && tw.op != Op::From) {
      tw.fades = FindFadeables(*obj, a.includeChildren);
      for (FadeChannel& f : tw.fades) f.end = tw.amount.x;
    } else if (!tw.pathNodes.empty()) {
      std::vector<glm::vec3> nodes;
      if (a.moveToPath) nodes.push_back(Read(Channel::Position, tr, a.isLocal));
      nodes.insert(nodes.end(), tw.pathNodes.begin(), tw.pathNodes.end());
      tw.path = CatmullRomPath(nodes);
      tw.start = nodes.front();
      tw.end = nodes.back();
    } else if (ch != Channel::None && tw.op != Op::From) {
      const glm::vec3 start = Read(ch, tr, a.isLocal);
      const glm::vec3 amt = Masked(tw.amount, a.axes);
      glm::vec3 end = start;
      switch (tw.op) {
        case Op::To:
          for (int i = 0; i < 3; ++i)
            if (a.axes & (1u << i))
              end[i] = ch == Channel::Rotation ? Shortest(start[i], tw.amount[i]) : tw.amount[i];
          break;
        case Op::By:
          if (ch == Channel::Position)
            end = start + (a.isLocal ? tr.localRotation() : tr.rotation()) * amt;
          else if (ch == Channel::Scale)
            for (int i = 0; i < 3; ++i) end[i] = (a.axes & (1u << i)) ? start[i] * tw.amount[i] : start[i];
          else
            end = start + amt * 360.0f;
          break;
        case Op::Add:
          end = start + amt;
          break;
        case Op::From:
        case Op::Offset:
          break;
      }
      tw.start = start;
      tw.end = end;
    }

    tw.running = true;
    for (size_t j = 0; j < tweens_.size(); ++j) {
      Tween& other = tweens_[j];
      if (j != index && !other.removed && other.running && other.kind == tw.kind && other.target.get() == obj)
        other.removed = true;
    }
  }

  // The start call may change anything, the tween list included.
  {
    const Tween& tw = tweens_[index];
    const Ref<GameObject> to = tw.startTarget;
    const std::string method = tw.args.onStart;
    const Arg arg = tw.args.onStartParams;
    Send(to, method, arg);
  }

  Tween& tw = tweens_[index];
  if (!tw.removed && tw.args.time <= 0.0f) {
    tw.landed = true;
    const float v = Apply(tw, 1.0f);
    SendUpdate(index, v);
  }
}

// --------------------------------------------------------------- frame --

void TweenService::OnPhase(Phase phase, Engine& engine) {
  if (phase != Phase::Tweens) return;
  Sweep();
  const long frame = engine.time().frameCount();
  const float scaled = engine.time().deltaTime();
  const float unscaled = engine.time().unscaledDeltaTime();
  // Tweens started during the pass (by completions) wait for the next one.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i)
    if (!tweens_[i].removed) Advance(i, frame, scaled, unscaled);
  Sweep();
}

void TweenService::Advance(size_t index, long frame, float scaled, float unscaled) {
  {
    Tween& tw = tweens_[index];
    GameObject* obj = tw.target.get();
    if (!obj || !obj->activeInHierarchy() || obj->destroyMarked()) {
      tw.removed = true;
      return;
    }
  }
  double step = 0.0;
  {
    const Tween& tw = tweens_[index];
    if (tw.startFrame != frame) step = tw.args.ignoreTimeScale ? unscaled : scaled;
  }

  if (!tweens_[index].running) {
    Tween& tw = tweens_[index];
    tw.delayLeft -= step;
    if (tw.delayLeft > Time::kTimeEpsilon) return;
    step = std::max(0.0, -tw.delayLeft);  // what the frame had left after the delay
    TakeOver(index);
    if (tweens_[index].removed) return;
  }

  Tween& tw = tweens_[index];
  if (tw.landed) {
    Complete(index);
    return;
  }
  tw.elapsed += step;
  const double time = tw.args.time;
  if (time <= 0.0 || (tw.args.loop == LoopType::None && tw.elapsed + Time::kTimeEpsilon >= time)) {
    Complete(index);
    return;
  }
  const double cycles = tw.elapsed / time;
  double fraction = cycles;
  if (tw.args.loop == LoopType::Loop) {
    fraction = cycles - std::floor(cycles);
  } else if (tw.args.loop == LoopType::PingPong) {
    const double k = std::floor(cycles);
    fraction = cycles - k;
    if (std::fmod(k, 2.0) >= 1.0) fraction = 1.0 - fraction;
  }
  const float v = Apply(tw, static_cast<float>(std::min(fraction, 1.0)));
  SendUpdate(index, v);
}

float TweenService::Apply(Tween& tw, float f) {
  GameObject* obj = tw.target.get();
  if (!obj) return 0.0f;
  Transform& tr = obj->transform();
  const TweenArgs& a = tw.args;

  if (tw.kind == TweenKind::Value) return Ease::Evaluate(a.ease, tw.start.x, tw.end.x, f);

  if (tw.kind == TweenKind::Fade) {
    for (const FadeChannel& ch : tw.fades)
      if (ch.owner) ch.fadeable->SetAlpha(Ease::Evaluate(a.ease, ch.start, ch.end, f));
    return 0.0f;
  }

  if (!tw.path.empty()) {
    const float p = Ease::Evaluate(a.ease, 0.0f, 1.0f, f);
    const glm::vec3 pos = f >= 1.0f ? tw.end : tw.path.PointAt(p);
    Write(Channel::Position, tr, a.isLocal, pos, a.axes);
    if (a.orientToPath) {
      glm::vec3 ahead = tw.path.PointAt(std::min(p + a.lookAhead, 1.0f));
      if (a.isLocal && tr.parent()) ahead = tr.parent()->TransformPoint(ahead);
      if (glm::length(ahead - tr.position()) > 1e-5f) tr.LookAt(ahead);
    }
    return 0.0f;
  }

  const Channel ch = ChannelOf(tw.kind);
  glm::vec3 v = tw.start;
  if (IsShake(tw.kind)) {
    // Random offsets that shrink to nothing; the last update puts it back.
    if (f < 1.0f) {
      Random& rnd = obj->engine().random();
      const float impact = 1.0f - f;
      for (int i = 0; i < 3; ++i)
        if (a.axes & (1u << i)) v[i] += rnd.Range(-tw.amount[i] * impact, tw.amount[i] * impact);
    }
  } else if (IsPunch(tw.kind)) {
    for (int i = 0; i < 3; ++i)
      v[i] = Ease::Evaluate(EaseType::Punch, tw.start[i], tw.start[i] + tw.amount[i], f);
  } else {
    for (int i = 0; i < 3; ++i) v[i] = Ease::Evaluate(a.ease, tw.start[i], tw.end[i], f);
  }
  Write(ch, tr, a.isLocal, v, a.axes);
  return 0.0f;
}

void TweenService::SendUpdate(size_t index, float value) {
  const Tween& tw = tweens_[index];
  if (tw.args.onUpdate.empty()) return;
  const Ref<GameObject> to = tw.updateTarget;
  const std::string method = tw.args.onUpdate;
  // Value tweens pass their current number in place of the params the caller gave.
  const Arg arg = tw.kind == TweenKind::Value ? Arg(value) : tw.args.onUpdateParams;
  Send(to, method, arg);
}

void TweenService::Complete(size_t index) {
  {
    Tween& tw = tweens_[index];
    tw.removed = true;  // it stops before its completion is heard
    if (!tw.landed) {
      // The end is applied at exactly 1 and reported to the update callback before the completion;
      // a landed tween has had both already.
      const float v = Apply(tw, 1.0f);
      SendUpdate(index, v);
    }
  }
  const Tween& tw = tweens_[index];
  const Ref<GameObject> to = tw.completeTarget;
  const std::string method = tw.args.onComplete;
  const Arg arg = tw.args.onCompleteParams;
  Send(to, method, arg);
}

void TweenService::Send(const Ref<GameObject>& to, const std::string& method, const Arg& arg) {
  if (method.empty()) return;
  if (GameObject* g = to.get()) g->SendMessage(method, arg);
}

void TweenService::Sweep() {
  std::erase_if(tweens_, [](const Tween& t) { return t.removed; });
}

// ------------------------------------------------------ stop and count --

void TweenService::Stop(GameObject* obj) {
  // Only flags the entries, since a stop can come from a callback while the pass is holding
  // indices. No completion is sent.
  for (Tween& t : tweens_)
    if (t.target.get() == obj) t.removed = true;
}

void TweenService::Stop(GameObject* obj, TweenKind kind) {
  for (Tween& t : tweens_)
    if (t.kind == kind && t.target.get() == obj) t.removed = true;
}

void TweenService::Stop(GameObject* obj, std::string_view kindOrName) {
  static const std::pair<std::string_view, TweenKind> kExact[] = {
      {"move", TweenKind::Move},
      {"scale", TweenKind::Scale},
      {"rotate", TweenKind::Rotate},
      {"fade", TweenKind::Fade},
      {"value", TweenKind::Value},
      {"shakeposition", TweenKind::ShakePosition},
      {"shakerotation", TweenKind::ShakeRotation},
      {"shakescale", TweenKind::ShakeScale},
      {"punchposition", TweenKind::PunchPosition},
      {"punchrotation", TweenKind::PunchRotation},
      {"punchscale", TweenKind::PunchScale},
  };
  const std::string key = Lower(kindOrName);
  // Kind words ignore case and win over tween names: "move" stops the moves and returns here, so a
  // tween named "move" is not looked up. Names further down must match exactly.
  for (const auto& [name, kind] : kExact)
    if (key == name) return Stop(obj, kind);
  for (Tween& t : tweens_) {
    if (t.target.get() != obj) continue;
    if ((key == "shake" && IsShake(t.kind)) || (key == "punch" && IsPunch(t.kind)) ||
        (!t.args.name.empty() && t.args.name == kindOrName))
      t.removed = true;
  }
}

void TweenService::Stop(TweenId id) {
  for (Tween& t : tweens_)
    if (t.id == id) t.removed = true;
}

void TweenService::StopAll() {
  for (Tween& t : tweens_) t.removed = true;
}

int TweenService::Count(const GameObject* obj) const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [&](const Tween& t) { return !t.removed && t.target.get() == obj; }));
}

int TweenService::Count(const GameObject* obj, TweenKind kind) const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) {
    return !t.removed && t.kind == kind && t.target.get() == obj;
  }));
}

bool TweenService::IsRunning(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const Tween& t) { return !t.removed && t.id == id; });
}

int TweenService::size() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.removed; }));
}

// Flagged at once, so the tween does not carry on if the object is active again before the next
// pass.
void TweenService::OnObjectDeactivated(GameObject& obj) { Stop(&obj); }

void TweenService::OnObjectDestroyed(GameObject& obj) { Stop(&obj); }

}  // namespace eng
