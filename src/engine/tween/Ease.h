// Easing curves: maps a tween's linear progress 0..1 to eased progress. The standard curves in
// their in, out and in-out forms, plus a punch curve that swings out and settles back to 0.
#pragma once

#include <cstdint>

namespace engine {

class Ease {
 public:
  /// An easing curve: progress 0..1 in, eased progress out. Every curve but Punch gives
  /// exactly 0 at 0 and exactly 1 at 1 (Back and Elastic overshoot in between); Punch gives
  /// 0 at both ends.
  using Function = float (*)(float);

  /// Curve families, numbered as designers store them.
  enum class Curve : std::uint8_t {
    Linear = 0,
    Punch = 1,
    Quadratic = 2,
    Back = 3,
    Bounce = 4,
    Circular = 5,
    Cubic = 6,
    Elastic = 7,
    Exponential = 8,
    Quartic = 9,
    Quintic = 10,
    Sinusoidal = 11,
  };
  enum class Mode : std::uint8_t { In = 0, Out = 1, InOut = 2 };

  /// The curve for a family and a mode. Linear and Punch ignore the mode.
  static Function Get(Curve curve, Mode mode);

  static float Linear(float t);
  /// Rises quickly to about 0.6, swings below 0 and settles back to 0 at t = 1: for shakes
  /// and bumps that end where they started.
  static float Punch(float t);
  static float QuadraticIn(float t);
  static float QuadraticOut(float t);
  static float QuadraticInOut(float t);
  static float BackIn(float t);
  static float BackOut(float t);
  static float BackInOut(float t);
  static float BounceIn(float t);
  static float BounceOut(float t);
  static float BounceInOut(float t);
  static float CircularIn(float t);
  static float CircularOut(float t);
  static float CircularInOut(float t);
  static float CubicIn(float t);
  static float CubicOut(float t);
  static float CubicInOut(float t);
  static float ElasticIn(float t);
  static float ElasticOut(float t);
  static float ElasticInOut(float t);
  static float ExponentialIn(float t);
  static float ExponentialOut(float t);
  static float ExponentialInOut(float t);
  static float QuarticIn(float t);
  static float QuarticOut(float t);
  static float QuarticInOut(float t);
  static float QuinticIn(float t);
  static float QuinticOut(float t);
  static float QuinticInOut(float t);
  static float SinusoidalIn(float t);
  static float SinusoidalOut(float t);
  static float SinusoidalInOut(float t);
};

}  // namespace engine
