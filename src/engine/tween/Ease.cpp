/*
 * Supplies easing curves as plain functions from progress t to an eased value, and picks one by
 * curve and mode. Most of them pass a tweeny curve to Run, which fixes the ends at exactly 0 and
 * 1; Linear and Punch are worked out here. Get returns a bare function pointer, so callers can
 * choose once and call it every step. Nothing here keeps state.
 */
#include "engine/tween/Ease.h"

#include <cmath>

// tweeny uses the fixed-width integer types without including <cstdint> itself.
// clang-format off
#include <cstdint>
#include <tweeny/tweeny.h>
// clang-format on

namespace engine {
namespace {

using E = tweeny::easing;

// tweeny's curves run start..end; we use them on 0..1 and pin the end points, which some of
// its formulas (exponential, elastic near the ends) only approximate.
template <typename Curve>
float Run(const Curve& curve, float t) {
  // Progress outside 0..1 is held at the nearer end, so an animation that steps past its end lands
  // exactly on 1.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return curve.run(t, 0.0f, 1.0f);
}

}  // namespace

// Not clamped, unlike the curves that go through Run: 1.5 gives 1.5.
float Ease::Linear(float t) { return t; }

// A sine that dies away, for shaking around a rest position: it starts and ends at 0, not at 1. At
// t = 0.075, a quarter period, it peaks near 0.59; at 0.225 it swings to about -0.21. The formula
// leaves roughly 0.0008 at t = 1, so the end is set to 0 outright.
float Ease::Punch(float t) {
  if (t <= 0.0f || t >= 1.0f) return 0.0f;
  constexpr float kPeriod = 0.3f;
  constexpr float kTwoPi = 6.28318530717958647692f;
  return std::pow(2.0f, -10.0f * t) * std::sin(t * kTwoPi / kPeriod);
}

// In starts slowly, Out ends slowly, InOut does both: halfway, the quadratic versions give 0.25,
// 0.75 and 0.5.
float Ease::QuadraticIn(float t) { return Run(E::quadraticIn, t); }
float Ease::QuadraticOut(float t) { return Run(E::quadraticOut, t); }
float Ease::QuadraticInOut(float t) { return Run(E::quadraticInOut, t); }
// Back curves leave the 0..1 range on the way: BackIn(0.5) is about -0.09. Run limits t, not the
// result, so users must cope with values outside the range.
float Ease::BackIn(float t) { return Run(E::backIn, t); }
float Ease::BackOut(float t) { return Run(E::backOut, t); }
float Ease::BackInOut(float t) { return Run(E::backInOut, t); }
float Ease::BounceIn(float t) { return Run(E::bounceIn, t); }
float Ease::BounceOut(float t) { return Run(E::bounceOut, t); }
float Ease::BounceInOut(float t) { return Run(E::bounceInOut, t); }
float Ease::CircularIn(float t) { return Run(E::circularIn, t); }
float Ease::CircularOut(float t) { return Run(E::circularOut, t); }
float Ease::CircularInOut(float t) { return Run(E::circularInOut, t); }
float Ease::CubicIn(float t) { return Run(E::cubicIn, t); }
float Ease::CubicOut(float t) { return Run(E::cubicOut, t); }
float Ease::CubicInOut(float t) { return Run(E::cubicInOut, t); }
float Ease::ElasticIn(float t) { return Run(E::elasticIn, t); }
float Ease::ElasticOut(float t) { return Run(E::elasticOut, t); }
float Ease::ElasticInOut(float t) { return Run(E::elasticInOut, t); }
float Ease::ExponentialIn(float t) { return Run(E::exponentialIn, t); }
float Ease::ExponentialOut(float t) { return Run(E::exponentialOut, t); }
float Ease::ExponentialInOut(float t) { return Run(E::exponentialInOut, t); }
float Ease::QuarticIn(float t) { return Run(E::quarticIn, t); }
float Ease::QuarticOut(float t) { return Run(E::quarticOut, t); }
float Ease::QuarticInOut(float t) { return Run(E::quarticInOut, t); }
float Ease::QuinticIn(float t) { return Run(E::quinticIn, t); }
float Ease::QuinticOut(float t) { return Run(E::quinticOut, t); }
float Ease::QuinticInOut(float t) { return Run(E::quinticInOut, t); }
float Ease::SinusoidalIn(float t) { return Run(E::sinusoidalIn, t); }
float Ease::SinusoidalOut(float t) { return Run(E::sinusoidalOut, t); }
float Ease::SinusoidalInOut(float t) { return Run(E::sinusoidalInOut, t); }

Ease::Function Ease::Get(Curve curve, Mode mode) {
  // Anything other than In or Out counts as InOut.
  auto pick = [mode](Function in, Function out, Function inOut) {
    switch (mode) {
      case Mode::In:
        return in;
      case Mode::Out:
        return out;
      default:
        return inOut;
    }
  };
  switch (curve) {
    case Curve::Linear:
      // Linear and Punch have a single form, so mode is ignored.
      return &Linear;
    case Curve::Punch:
      return &Punch;
    case Curve::Quadratic:
      return pick(&QuadraticIn, &QuadraticOut, &QuadraticInOut);
    case Curve::Back:
      return pick(&BackIn, &BackOut, &BackInOut);
    case Curve::Bounce:
      return pick(&BounceIn, &BounceOut, &BounceInOut);
    case Curve::Circular:
      return pick(&CircularIn, &CircularOut, &CircularInOut);
    case Curve::Cubic:
      return pick(&CubicIn, &CubicOut, &CubicInOut);
    case Curve::Elastic:
      return pick(&ElasticIn, &ElasticOut, &ElasticInOut);
    case Curve::Exponential:
      return pick(&ExponentialIn, &ExponentialOut, &ExponentialInOut);
    case Curve::Quartic:
      return pick(&QuarticIn, &QuarticOut, &QuarticInOut);
    case Curve::Quintic:
      return pick(&QuinticIn, &QuinticOut, &QuinticInOut);
    // Leaves the switch for the return below, which also catches a value outside the enum, so the
    // result is never null.
    case Curve::Sinusoidal:
      break;
  }
  return pick(&SinusoidalIn, &SinusoidalOut, &SinusoidalInOut);
}

}  // namespace engine
