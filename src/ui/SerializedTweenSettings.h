// The parameters of one tween as a designer stores them (easing, duration, delay, loops, an
// optional curve), and the operations that start that tween on the tween engine.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/SerializedEasing.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Fields;
class Transform;
class RectTransform;
class Rigidbody2D;
}  // namespace engine
class RectTweenSettings;

/// Durations and delays are seconds. Every operation starts one tween with `duration`,
/// `delay` + additionalDelay and the easing (or the curve when useAnimationCurve), sets the loops
/// when loopType is not None, sets the completion callback (may be empty) and returns the handle.
struct SerializedTweenSettings {
  using Callback = std::function<void()>;
  /// A custom step: the tweened transform and the eased progress 0..1.
  using Action = std::function<void(engine::Transform&, float)>;

  /// Size of the binary form: easing (2), duration (4), delay (4), loop type (1), loop count (4).
  static constexpr size_t kBinarySize = 15;

  engine::SerializedEasing easing;
  float duration = 0.5f;
  float delay = 0.0f;
  engine::LoopType loopType = engine::LoopType::None;
  int loopCount = 0;
  bool useAnimationCurve = false;
  /// Curve keys (time 0..1, value), evaluated piecewise linearly; used when useAnimationCurve.
  std::vector<engine::Vec2> animationCurve;

  SerializedTweenSettings() = default;
  /// Reads the little-endian binary form; a short buffer leaves the defaults for the missing
  /// fields.
  explicit SerializedTweenSettings(std::span<const std::uint8_t> bytes);
  /// Appends the binary form (the curve is not part of it).
  void Serialize(std::vector<std::uint8_t>& out) const;
  /// {"easing": {...}, "duration", "delay", "loopType": "PingPong" or 2, "loopCount",
  ///  "useAnimationCurve", "animationCurve": [[t, v], ...]}. Missing keys keep their values.
  void Deserialize(const engine::Fields& fields);

  /// The curve's value at progress t (the first key's value before it, the last's after).
  float EvaluateCurve(float t) const;

  engine::TweenHandle PositionTo(engine::Transform& t, engine::Vec2 pos, Callback callback, float additionalDelay,
                                 bool ignoreTimescale, bool isRelative) const;
  engine::TweenHandle LocalPositionTo(engine::Transform& t, engine::Vec2 pos, Callback callback, float additionalDelay,
                                      bool ignoreTimescale, bool isRelative) const;
  /// Rotations are z angles in degrees.
  engine::TweenHandle RotationTo(engine::Transform& t, float degrees, Callback callback, float additionalDelay,
                                 bool ignoreTimescale, bool isRelative) const;
  engine::TweenHandle LocalRotationTo(engine::Transform& t, float degrees, Callback callback, float additionalDelay,
                                      bool ignoreTimescale, bool isRelative) const;
  engine::TweenHandle ScaleTo(engine::Transform& t, engine::Vec2 scale, Callback callback, float additionalDelay,
                              bool ignoreTimescale, bool isRelative) const;
  /// Tied to t's object: stops with it.
  engine::TweenHandle CustomAction(engine::Transform& t, Action action, Callback callback, float additionalDelay,
                                   bool ignoreTimescale) const;
  /// Every enabled value of `settings` moves from the rectangle's value when the tween starts.
  engine::TweenHandle RectTweenTo(engine::RectTransform& t, const RectTweenSettings& settings, Callback callback,
                                  float additionalDelay, bool ignoreTimescale) const;
  /// A body's position (absolute), on the physics step, moved with MovePosition.
  engine::TweenHandle PhysicsPositionTo(engine::Rigidbody2D& body, engine::Vec2 pos, Callback callback,
                                        float additionalDelay) const;
  /// A body's rotation turned by `angle` degrees (relative to its rotation when the tween
  /// starts), on the physics step.
  engine::TweenHandle PhysicsRotationTo(engine::Rigidbody2D& body, float angle, Callback callback,
                                        float additionalDelay) const;

 private:
  engine::TweenHandle Finish(engine::TweenHandle handle, Callback callback, float additionalDelay,
                             bool ignoreTimescale) const;
};
