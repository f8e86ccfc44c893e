#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;

// Each curve below takes b (start), c (change = end - start) and t (0..1,
// the duration is 1), in the style of the classic easing equations.

float BounceOut(float b, float c, float t) {
  // Four parabolas joined at height c. 7.5625 is 2.75 squared, so the first reaches c at t = 1 /
  // 2.75; the next ones dip to 0.75, 0.9375 and 0.984375 of c and climb back each time.
  if (t < 1.0f / 2.75f) return c * (7.5625f * t * t) + b;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return c * (7.5625f * t * t + 0.75f) + b;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return c * (7.5625f * t * t + 0.9375f) + b;
  }
  t -= 2.625f / 2.75f;
  return c * (7.5625f * t * t + 0.984375f) + b;
}

// BounceOut run backwards in time and height: for b = 0, c = 10, t = 0.5 it gives 10 - 7.65625 =
// 2.34375.
float BounceIn(float b, float c, float t) { return c - BounceOut(0.0f, c, 1.0f - t) + b; }

// Elastic with amplitude = change and period p; s is the phase shift.
float ElasticIn(float b, float c, float t, float p) {
  // A quarter period of shift puts the sine at -1 when the shifted t is 0, so the curve lands on b
  // + c at t = 1.
  const float s = p / 4.0f;
  t -= 1.0f;
  return -(c * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p)) + b;
}

float ElasticOut(float b, float c, float t, float p) {
  const float s = p / 4.0f;
  return c * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) + c + b;
}

float Curve(EaseType type, float b, float c, float t) {
  switch (type) {
    case EaseType::Linear:
      return b + c * t;
    case EaseType::Spring: {
      // The swing dies out as 1 - t goes to 0. At t = 0.5 the factor v is already about 1.05, past
      // the end. The fractional power needs t to be at most 1.
      const float v = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
                      (1.0f + 1.2f * (1.0f - t));
      return b + c * v;
    }

    case EaseType::EaseInQuad:
      return c * t * t + b;
    case EaseType::EaseOutQuad:
      return -c * t * (t - 2.0f) + b;
    case EaseType::EaseInOutQuad:
      // In-out forms double t and give each half of the time half of the change: from 0 to 10, t =
      // 0.25 gives 1.25 and t = 0.75 gives 8.75.
      t *= 2.0f;
      if (t < 1.0f) return c / 2.0f * t * t + b;
      t -= 1.0f;
      return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;

    case EaseType::EaseInCubic:
      return c * t * t * t + b;
    case EaseType::EaseOutCubic:
      t -= 1.0f;
      return c * (t * t * t + 1.0f) + b;
    case EaseType::EaseInOutCubic:
      t *= 2.0f;
      if (t < 1.0f) return c / 2.0f * t * t * t + b;
      t -= 2.0f;
      return c / 2.0f * (t * t * t + 2.0f) + b;

    case EaseType::EaseInQuart:
      return c * t * t * t * t + b;
    case EaseType::EaseOutQuart:
      t -= 1.0f;
      return -c * (t * t * t * t - 1.0f) + b;
    case EaseType::EaseInOutQuart:
      t *= 2.0f;
      if (t < 1.0f) return c / 2.0f * t * t * t * t + b;
      t -= 2.0f;
      return -c / 2.0f * (t * t * t * t - 2.0f) + b;

    case EaseType::EaseInQuint:
      return c * t * t * t * t * t + b;
    case EaseType::EaseOutQuint:
      t -= 1.0f;
      return c * (t * t * t * t * t + 1.0f) + b;
    case EaseType::EaseInOutQuint:
      t *= 2.0f;
      if (t < 1.0f) return c / 2.0f * t * t * t * t * t + b;
      t -= 2.0f;
      return c / 2.0f * (t * t * t * t * t + 2.0f) + b;

    case EaseType::EaseInSine:
      return -c * std::cos(t * (kPi / 2.0f)) + c + b;
    case EaseType::EaseOutSine:
      return c * std::sin(t * (kPi / 2.0f)) + b;
    case EaseType::EaseInOutSine:
      return -c / 2.0f * (std::cos(kPi * t) - 1.0f) + b;

    case EaseType::EaseInExpo:
      return c * std::pow(2.0f, 10.0f * (t - 1.0f)) + b;
    case EaseType::EaseOutExpo:
      return c * (-std::pow(2.0f, -10.0f * t) + 1.0f) + b;
    case EaseType::EaseInOutExpo:
      t *= 2.0f;
      if (t < 1.0f) return c / 2.0f * std::pow(2.0f, 10.0f * (t - 1.0f)) + b;
      t -= 1.0f;
      return c / 2.0f * (-std::pow(2.0f, -10.0f * t) + 2.0f) + b;

    case EaseType::EaseInCirc:
      return -c * (std::sqrt(1.0f - t * t) - 1.0f) + b;
    case EaseType::EaseOutCirc:
      t -= 1.0f;
      return c * std::sqrt(1.0f - t * t) + b;
    case EaseType::EaseInOutCirc:
      t *= 2.0f;
      if (t < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f) + b;
      t -= 2.0f;
      return c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f) + b;

    case EaseType::EaseInBack:
      // The factor on c is negative until t passes kBack / (kBack + 1), about 0.63, so the value
      // first dips about a tenth of c behind the start.
      return c * t * t * ((kBack + 1.0f) * t - kBack) + b;
    case EaseType::EaseOutBack:
      t -= 1.0f;
      return c * (t * t * ((kBack + 1.0f) * t + kBack) + 1.0f) + b;
    case EaseType::EaseInOutBack: {
      // Each half spans only half the change, so a larger overshoot keeps the dip near a tenth of
      // the whole.
      const float s = kBack * 1.525f;
      t *= 2.0f;
      if (t < 1.0f) return c / 2.0f * (t * t * ((s + 1.0f) * t - s)) + b;
      t -= 2.0f;
      return c / 2.0f * (t * t * ((s + 1.0f) * t + s) + 2.0f) + b;
    }

    case EaseType::EaseInElastic:
      return ElasticIn(b, c, t, 0.3f);
    case EaseType::EaseOutElastic:
      return ElasticOut(b, c, t, 0.3f);
    case EaseType::EaseInOutElastic: {
      const float p = 0.3f * 1.5f;
      t *= 2.0f;
      if (t < 1.0f) return ElasticIn(0.0f, c, t, p) * 0.5f + b;
      return (ElasticOut(0.0f, c, t - 1.0f, p) - c) * 0.5f + c + b;
    }

    case EaseType::EaseInBounce:
      return BounceIn(b, c, t);
    case EaseType::EaseOutBounce:
      return BounceOut(b, c, t);
    case EaseType::EaseInOutBounce:
      if (t < 0.5f) return BounceIn(0.0f, c, t * 2.0f) * 0.5f + b;
      return BounceOut(0.0f, c, t * 2.0f - 1.0f) * 0.5f + c * 0.5f + b;

    case EaseType::Punch: {
      // A decaying sine of period 0.3 starting at zero phase.
      const float period = 0.3f;
      return b + c * std::pow(2.0f, -10.0f * t) * std::sin(t * (2.0f * kPi) / period);
    }
  }
  // Reached only by a value outside the enum, which runs linear.
  return b + c * t;
}

constexpr std::array<std::string_view, Ease::kCount> kNames = {
    "linear",        "spring",          "easeInQuad",    "easeOutQuad",    "easeInOutQuad",    "easeInCubic",
    "easeOutCubic",  "easeInOutCubic",  "easeInQuart",   "easeOutQuart",   "easeInOutQuart",   "easeInQuint",
    "easeOutQuint",  "easeInOutQuint",  "easeInSine",    "easeOutSine",    "easeInOutSine",    "easeInExpo",
    "easeOutExpo",   "easeInOutExpo",   "easeInCirc",    "easeOutCirc",    "easeInOutCirc",    "easeInBack",
    "easeOutBack",   "easeInOutBack",   "easeInElastic", "easeOutElastic", "easeInOutElastic", "easeInBounce",
    "easeOutBounce", "easeInOutBounce", "punch",
};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

float Ease::Evaluate(EaseType type, float start, float end, float t) {
  if (type == EaseType::Punch && (t <= 0.0f || t >= 1.0f)) return start;
  // Several curves miss their ends, such as EaseInExpo, whose formula gives start + change / 1024
  // at t = 0, so the ends are returned directly.
  if (t <= 0.0f) return start;
  if (t >= 1.0f) return end;
  return Curve(type, start, end - start, t);
}

EaseType Ease::FromName(std::string_view name) {
  for (int i = 0; i < kCount; ++i)
    if (SameLetters(name, kNames[static_cast<size_t>(i)])) return static_cast<EaseType>(i);
  return kDefault;
}

std::string_view Ease::Name(EaseType type) {
  const int i = static_cast<int>(type);
  return (i >= 0 && i < kCount) ? kNames[static_cast<size_t>(i)] : std::string_view("easeOutExpo");
}

}  // namespace eng
