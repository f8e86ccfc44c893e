#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, Arg arg) {
  events.push_back({time, std::move(functionName), std::move(arg)});
  return *this;
}

AnimationClip& AnimationClip::Key(const std::string& part, PoseProperty property, float time, glm::vec3 value,
                                  KeyEase ease) {
  PoseCurve* curve = nullptr;
  for (PoseCurve& c : curves)
    if (c.part == part && c.property == property) curve = &c;
  if (!curve) {
    curves.push_back({part, property, {}});
    curve = &curves.back();
  }
  auto at = std::upper_bound(curve->keys.begin(), curve->keys.end(), time,
                             [](float t, const PoseKey& k) { return t < k.time; });
  curve->keys.insert(at, {time, value, ease});
  return *this;
}

glm::vec3 PoseCurve::Sample(double localTime) const {
  if (keys.empty()) return glm::vec3(0.0f);
  if (localTime <= keys.front().time) return keys.front().value;
  if (localTime >= keys.back().time) return keys.back().value;
  // Few keys a curve: a straight walk beats a search.
  size_t i = 1;
  while (keys[i].time < localTime) ++i;
  const PoseKey& a = keys[i - 1];
  const PoseKey& b = keys[i];
  const double span = static_cast<double>(b.time) - a.time;
  float f = span > 0 ? static_cast<float>((localTime - a.time) / span) : 1.0f;
  if (a.ease == KeyEase::EaseInOut) f = f * f * (3.0f - 2.0f * f);
  return a.value + (b.value - a.value) * f;
}

std::shared_ptr<const AnimationClip> AnimationClip::Make(std::string name, float length, WrapMode mode,
                                                         std::vector<AnimationEvent> events) {
  auto c = std::make_shared<AnimationClip>();
  c->name = std::move(name);
  c->length = length;
  c->wrapMode = mode;
  c->events = std::move(events);
  return c;
}

double LocalTime(double length, WrapMode mode, double t) {
  if (length <= 0) return 0;
  switch (mode) {
    case WrapMode::Once:
    case WrapMode::ClampForever:
      return std::clamp(t, 0.0, length);
    case WrapMode::Loop: {
      const double r = std::fmod(t, length);
      // fmod keeps the sign of t, so a time before the start moves up one length: t = -0.5 with
      // length 2 gives 1.5.
      return r < 0 ? r + length : r;
    }
    case WrapMode::PingPong: {
      const double cycle = std::floor(t / length);
      const double r = t - cycle * length;
      // Odd passes run backwards: length 2 and t = 3.5 is pass 1 with r = 1.5, so the position is
      // 0.5.
      return static_cast<long long>(cycle) % 2 == 0 ? r : length - r;
    }
  }
  return 0;
}

std::vector<const AnimationEvent*> PassedEvents(const std::vector<AnimationEvent>& events, double length,
                                                WrapMode mode, double from, double to, bool includeFrom) {
  std::vector<std::pair<double, const AnimationEvent*>> hits;
  if (events.empty() || to < from) return {};
  auto inside = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
  const bool repeats = mode == WrapMode::Loop || mode == WrapMode::PingPong;
  if (!repeats || length <= 0) {
    for (const AnimationEvent& e : events)
      if (inside(e.time)) hits.emplace_back(e.time, &e);
  } else {
    // A very short loop under a long frame passes its events at most this
    // many times per step.
    constexpr long long kMaxPasses = 64;
    long long first = static_cast<long long>(std::floor(from / length));
    const long long last = static_cast<long long>(std::floor(to / length));
    first = std::max(first, last - kMaxPasses + 1);
    for (long long k = first; k <= last; ++k) {
      const bool backwards = mode == WrapMode::PingPong && k % 2 != 0;
      for (const AnimationEvent& e : events) {
        // At a turn of a ping-pong the two passes meet: an event on the turn
        // belongs to the pass that arrives there.
        if (mode == WrapMode::PingPong &&
            ((backwards && e.time >= length) || (!backwards && k > 0 && e.time <= 0)))
          continue;
        const double local = backwards ? length - e.time : e.time;
        const double at = static_cast<double>(k) * length + local;
        if (inside(at)) hits.emplace_back(at, &e);
      }
    }
  }
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const AnimationEvent*> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.second);
  return out;
}

}  // namespace eng
