// Every ease against values worked out from the curves' closed forms,
// written here in the 0..1 form and mapped onto a start and an end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"

using eng::Ease;
using eng::EaseType;

namespace {

// Kept in double so that the expected values carry far less rounding than the float results they
// judge.
constexpr double kPi = 3.14159265358979323846;
constexpr double c1 = 1.70158;
// About 2.595, the stronger pull used by the in-out back curve alone; the one-sided back curves
// use c1 and c3.
constexpr double c2 = c1 * 1.525;
constexpr double c3 = c1 + 1.0;
// Angle per unit of 10x in the one-sided elastic curves, so one swing lasts 3 / 10 = 0.3 of the
// run. The in-out curve feeds 20x into c5 instead, and its swing lasts 4.5 / 20 = 0.225.
constexpr double c4 = 2.0 * kPi / 3.0;
constexpr double c5 = 2.0 * kPi / 4.5;

double BounceOut(double x) {
  const double n = 7.5625, d = 2.75;
  if (x < 1 / d) return n * x * x;
  if (x < 2 / d) {
    x -= 1.5 / d;
    return n * x * x + 0.75;
  }
  if (x < 2.5 / d) {
    x -= 2.25 / d;
    return n * x * x + 0.9375;
  }
  x -= 2.625 / d;
  return n * x * x + 0.984375;
}

// One row ties an ease's name and enum value to its reference curve. The value tests call f and
// the name test uses the other two, so name must be spelled exactly as Ease::Name returns it.
struct Curve {
  const char* name;
  EaseType type;
  std::function<double(double)> f;  // 0..1 -> progress
};

// Punch has no row because it comes back to its start, while the tests that loop over this table
// expect each curve to finish on the end value.
const Curve kCurves[] = {
    {"linear", EaseType::Linear, [](double x) { return x; }},
    {"spring", EaseType::Spring,
     [](double x) {
       // Both ends come out without a special case: at x = 0 the sine and the added x are 0, and
       // at x = 1 the power is 0 and the last factor is 1.
       return (std::sin(x * kPi * (0.2 + 2.5 * x * x * x)) * std::pow(1 - x, 2.2) + x) * (1 + 1.2 * (1 - x));
     }},
    {"easeInQuad", EaseType::EaseInQuad, [](double x) { return x * x; }},
    {"easeOutQuad", EaseType::EaseOutQuad, [](double x) { return 1 - (1 - x) * (1 - x); }},
    {"easeInOutQuad", EaseType::EaseInOutQuad,
     [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
    {"easeInCubic", EaseType::EaseInCubic, [](double x) { return x * x * x; }},
    {"easeOutCubic", EaseType::EaseOutCubic, [](double x) { return 1 - std::pow(1 - x, 3); }},
    {"easeInOutCubic", EaseType::EaseInOutCubic,
     [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
    {"easeInQuart", EaseType::EaseInQuart, [](double x) { return std::pow(x, 4); }},
    {"easeOutQuart", EaseType::EaseOutQuart, [](double x) { return 1 - std::pow(1 - x, 4); }},
    {"easeInOutQuart", EaseType::EaseInOutQuart,
     [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
    {"easeInQuint", EaseType::EaseInQuint, [](double x) { return std::pow(x, 5); }},
    {"easeOutQuint", EaseType::EaseOutQuint, [](double x) { return 1 - std::pow(1 - x, 5); }},
    {"easeInOutQuint", EaseType::EaseInOutQuint,
     [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
    {"easeInSine", EaseType::EaseInSine, [](double x) { return 1 - std::cos(x * kPi / 2); }},
    {"easeOutSine", EaseType::EaseOutSine, [](double x) { return std::sin(x * kPi / 2); }},
    {"easeInOutSine", EaseType::EaseInOutSine, [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
    {"easeInExpo", EaseType::EaseInExpo, [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
    {"easeOutExpo", EaseType::EaseOutExpo, [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
    {"easeInOutExpo", EaseType::EaseInOutExpo,
     [](double x) {
       // Without this the curve would begin at 2^-10 / 2, about 0.0005, which over a span of 5 is
       // far outside the tolerance of the value test.
       if (x == 0 || x == 1) return x;
       return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
     }},
    {"easeInCirc", EaseType::EaseInCirc, [](double x) { return 1 - std::sqrt(1 - x * x); }},
    {"easeOutCirc", EaseType::EaseOutCirc, [](double x) { return std::sqrt(1 - (x - 1) * (x - 1)); }},
    {"easeInOutCirc", EaseType::EaseInOutCirc,
     [](double x) {
       // The halves meet at x = 0.5, where the second gives (sqrt(0) + 1) / 2 = 0.5. Choosing the
       // half by x < 0.5 also keeps 1 - 4x² from going negative under the first root.
       return x < 0.5 ? (1 - std::sqrt(1 - 4 * x * x)) / 2 : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
     }},
    {"easeInBack", EaseType::EaseInBack, [](double x) { return c3 * x * x * x - c1 * x * x; }},
    {"easeOutBack", EaseType::EaseOutBack,
     [](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
    {"easeInOutBack", EaseType::EaseInOutBack,
     [](double x) {
       // The bracket is negative early on, which makes the dip below the start: at x = 0.25 it is
       // about -0.797, and the progress about -0.0997.
       return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                      : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
     }},
    {"easeInElastic", EaseType::EaseInElastic,
     [](double x) {
       // The formula alone misses the start: at x = 0 it gives about -0.0005 instead of 0.
       if (x == 0 || x == 1) return x;
       return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4);
     }},
    {"easeOutElastic", EaseType::EaseOutElastic,
     [](double x) {
       // Here the far end needs the special case: at x = 1 the sine is 0.5, so the formula would
       // stop at about 1.0005.
       if (x == 0 || x == 1) return x;
       return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1;
     }},
    {"easeInOutElastic", EaseType::EaseInOutElastic,
     [](double x) {
       if (x == 0 || x == 1) return x;
       // At x = 0.5 the second branch has a sine of -1 and gives -1 / 2 + 1 = 0.5, the midpoint.
       return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                      : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
     }},
    {"easeInBounce", EaseType::EaseInBounce, [](double x) { return 1 - BounceOut(1 - x); }},
    {"easeOutBounce", EaseType::EaseOutBounce, [](double x) { return BounceOut(x); }},
    {"easeInOutBounce", EaseType::EaseInOutBounce,
     [](double x) { return x < 0.5 ? (1 - BounceOut(1 - 2 * x)) / 2 : (1 + BounceOut(2 * x - 1)) / 2; }},
};

// A start and end that are neither 0 nor 1 and run downwards, so that a curve
// that ignores either end or the direction shows.
constexpr float kStart = 2.0f;
// With a start of 2 the span is -5, so a quarter of the way along the linear curve is 2 - 1.25 =
// 0.75.
constexpr float kEnd = -3.0f;

// Quarter steps are exact in both float and double, so casting t loses nothing, and 0.5 lands on
// the seam of the in-out curves. The tolerance only has to absorb float arithmetic inside
// Evaluate.
TEST(Ease, EveryCurveMatchesItsClosedFormAtQuarterSteps) {
  for (const Curve& c : kCurves) {
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      const double expected = kStart + (kEnd - kStart) * c.f(t);
      const float got = Ease::Evaluate(c.type, kStart, kEnd, static_cast<float>(t));
      EXPECT_NEAR(got, expected, 2e-5) << c.name << " at t = " << t;
    }
  }
}

TEST(Ease, SomeValuesByHand) {
  // Values that need no formula to check.
  EXPECT_FLOAT_EQ(Ease::Evaluate(EaseType::EaseInQuad, 0, 1, 0.25f), 0.0625f);
  EXPECT_FLOAT_EQ(Ease::Evaluate(EaseType::EaseOutQuad, 0, 1, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Ease::Evaluate(EaseType::EaseInCubic, 0, 8, 0.5f), 1.0f);
  // The midpoint of an in-out curve is half the span: 10 + 0.5 * 10.
  EXPECT_FLOAT_EQ(Ease::Evaluate(EaseType::EaseInOutQuart, 10, 20, 0.5f), 15.0f);
  EXPECT_FLOAT_EQ(Ease::Evaluate(EaseType::EaseOutExpo, 0, 1, 0.5f), 1.0f - 1.0f / 32.0f);
  EXPECT_FLOAT_EQ(Ease::Evaluate(EaseType::Linear, 4, 8, 0.75f), 7.0f);
  // Back overshoots below the start on its way in, above the end on its way out.
  EXPECT_LT(Ease::Evaluate(EaseType::EaseInBack, 0, 1, 0.25f), 0.0f);
  // The mirror image of the case above: about 1.064 here against -0.064 for the way in.
  EXPECT_GT(Ease::Evaluate(EaseType::EaseOutBack, 0, 1, 0.75f), 1.0f);
}

// Compared with EXPECT_EQ on purpose. In float, s + (e - s) need not round back to e for pairs
// such as 0.1 and 0.7, so Evaluate has to hand back the end values themselves.
TEST(Ease, EveryCurveStartsAndEndsExactly) {
  for (const Curve& c : kCurves) {
    for (auto [s, e] : {std::pair{2.0f, -3.0f}, std::pair{0.1f, 0.7f}, std::pair{123.29f, 119.0f}}) {
      EXPECT_EQ(Ease::Evaluate(c.type, s, e, 0.0f), s) << c.name;
      EXPECT_EQ(Ease::Evaluate(c.type, s, e, 1.0f), e) << c.name;
      // Outside 0..1 the ends hold.
      EXPECT_EQ(Ease::Evaluate(c.type, s, e, -0.5f), s) << c.name;
      EXPECT_EQ(Ease::Evaluate(c.type, s, e, 1.5f), e) << c.name;
    }
  }
}

TEST(Ease, PunchSwingsAndSettlesOnTheStart) {
  EXPECT_EQ(Ease::Evaluate(EaseType::Punch, 1.0f, 3.0f, 0.0f), 1.0f);
  // The formula would still be about 0.0017 away from the start at t = 1, so exact equality
  // requires the end to be pinned there.
  EXPECT_EQ(Ease::Evaluate(EaseType::Punch, 1.0f, 3.0f, 1.0f), 1.0f);
  // A decaying sine of period 0.3: 2^(-10t) sin(2 pi t / 0.3) times the size.
  for (double t : {0.05, 0.25, 0.5, 0.75}) {
    // The third argument only sets the size of the swing, 3 - 1 = 2; the motion is centred on the
    // start.
    const double expected = 1.0 + 2.0 * std::pow(2.0, -10.0 * t) * std::sin(2.0 * kPi * t / 0.3);
    EXPECT_NEAR(Ease::Evaluate(EaseType::Punch, 1.0f, 3.0f, static_cast<float>(t)), expected, 1e-5) << t;
  }
  // 0.075 is a quarter of the period, where the sine is 1 and the decay 2^-0.75, giving about
  // 0.59.
  EXPECT_GT(Ease::Evaluate(EaseType::Punch, 0.0f, 1.0f, 0.075f), 0.5f);  // the kick
}

TEST(Ease, NamesAreFoundWhateverTheCase) {
  for (const Curve& c : kCurves) {
    EXPECT_EQ(Ease::FromName(c.name), c.type) << c.name;
    std::string upper = c.name;
    // The cast to unsigned char matters because toupper is undefined for negative char values.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(Ease::FromName(upper), c.type) << upper;
    EXPECT_EQ(Ease::Name(c.type), c.name);
  }
  EXPECT_EQ(Ease::FromName("easeincubic"), EaseType::EaseInCubic);
  EXPECT_EQ(Ease::FromName("punch"), EaseType::Punch);
}

TEST(Ease, UnknownNamesGiveTheDefaultEaseOutExpo) {
  EXPECT_EQ(Ease::kDefault, EaseType::EaseOutExpo);
  for (const char* n : {"", "bouncy", "easeOutBackk", "ease Out Back"})
    EXPECT_EQ(Ease::FromName(n), EaseType::EaseOutExpo) << n;
}

// Fails when an ease is added to the enum without a row in kCurves, which the looping tests would
// otherwise pass over silently. It relies on the enum values running from 0 to kCount - 1 without
// gaps.
TEST(Ease, TheTableCoversEveryCurve) {
  // Punch has its own test above.
  for (int i = 0; i < Ease::kCount; ++i) {
    const auto type = static_cast<EaseType>(i);
    if (type == EaseType::Punch) continue;
    bool found = false;
    for (const Curve& c : kCurves) found |= c.type == type;
    EXPECT_TRUE(found) << Ease::Name(type);
  }
}

}  // namespace
