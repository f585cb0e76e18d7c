// Starting tweens from anywhere: each call starts one tween on the scene's tween engine and
// returns its handle for the settings (delay, easing, loops, callbacks) and for stopping it.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class GameObject;
class Transform;

/// Durations are seconds of game time unless the handle is set to ignore the time scale.
/// Without a tween engine the calls log an error and return an inactive handle. Transform
/// tweens read their start value when their delay is over and stop (without callbacks) when
/// their object is destroyed or deactivated.
///
///   Tween::LocalPosition(t, {0, 2}, 0.5f).SetEase(Ease::Curve::Back, Ease::Mode::Out)
///       .OnComplete([] { ... });
class Tween {
 public:
  static TweenHandle Position(Transform& target, Vec2 to, float duration);
  static TweenHandle LocalPosition(Transform& target, Vec2 to, float duration);
  static TweenHandle Scale(Transform& target, Vec2 to, float duration);
  static TweenHandle Rotation(Transform& target, float toDegrees, float duration);
  static TweenHandle LocalRotation(Transform& target, float toDegrees, float duration);
  /// Custom tweens: onValue receives the value of every step (and the final value). A
  /// rectangle's anchored position, a colour, a material value: anything with a setter.
  static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);
  static TweenHandle Value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> onValue);
  static TweenHandle Value(Color from, Color to, float duration, std::function<void(Color)> onValue);
  /// Moves a rigid body on the physics step through the setter it is given (the body's own
  /// position setter); `get` reads the start position. See TweenEngine::PhysicsPosition.
  static TweenHandle PhysicsPosition(GameObject& body, std::function<Vec2()> get, std::function<void(Vec2)> set,
                                     Vec2 to, float duration);
  static TweenHandle PhysicsValue(GameObject& body, std::function<float()> get, std::function<void(float)> set,
                                  float to, float duration);
};

}  // namespace engine
