#pragma once
// Easing curves of the tween service: the classic in / out / in-out forms,
// linear, spring and punch, in the (start, end, t) form with t in 0..1.
#include <string_view>

namespace eng {

enum class EaseType {
  Linear,
  Spring,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseInQuart,
  EaseOutQuart,
  EaseInOutQuart,
  EaseInQuint,
  EaseOutQuint,
  EaseInOutQuint,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseInExpo,
  EaseOutExpo,
  EaseInOutExpo,
  EaseInCirc,
  EaseOutCirc,
  EaseInOutCirc,
  EaseInBack,
  EaseOutBack,
  EaseInOutBack,
  EaseInElastic,
  EaseOutElastic,
  EaseInOutElastic,
  EaseInBounce,
  EaseOutBounce,
  EaseInOutBounce,
  // A kick that swings around `start` and settles back on it; the swing's
  // size is end - start. Used by punch tweens.
  Punch,
};

struct Ease {
  static constexpr EaseType kDefault = EaseType::EaseOutExpo;

  // The value between start and end at t (clamped to 0..1). Every curve but
  // Punch gives exactly start at t = 0 and exactly end at t = 1; Punch gives
  // exactly start at both ends.
  static float Evaluate(EaseType type, float start, float end, float t);

  // "easeOutBack", "easeincubic", "linear", "spring", "punch" ...; the case
  // of the letters does not matter. An unknown name gives the default.
  static EaseType FromName(std::string_view name);
  // The usual spelling ("easeOutBack"), for log lines.
  static std::string_view Name(EaseType type);

  static constexpr int kCount = static_cast<int>(EaseType::Punch) + 1;
};

}  // namespace eng
