/*
 * Forwards each static factory call to the scene's tween engine. Each function wraps its arguments
 * in a lambda, and OnEngine looks up the current engine and runs that lambda on it. Nothing is
 * stored here: the record, its timing and its callbacks belong to the engine.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"

namespace engine {
namespace {
// Hands the call to the scene's tween engine; without one the miss is logged and an empty handle
// answers.
template <typename Call>
TweenHandle OnEngine(Call&& call) {
  // Looked up on every call and not cached, because the current engine changes when one is created
  // or destroyed.
  TweenEngine* engine = TweenEngine::instance();
  if (!engine) {
    Log::Error("tween not started: the scene has no tween engine");
    return TweenHandle{};
  }
  // The lambda runs at most once and before OnEngine returns. That is why the factories may
  // capture their parameters by reference and move callbacks out of them.
  return call(*engine);
}
}  // namespace

TweenHandle Tween::Position(Transform& target, Vec2 to, float duration) {
  return OnEngine([&](TweenEngine& e) { return e.Position(target, to, duration); });
}

TweenHandle Tween::LocalPosition(Transform& target, Vec2 to, float duration) {
  return OnEngine([&](TweenEngine& e) { return e.LocalPosition(target, to, duration); });
}

TweenHandle Tween::Scale(Transform& target, Vec2 to, float duration) {
  return OnEngine([&](TweenEngine& e) { return e.Scale(target, to, duration); });
}

TweenHandle Tween::Rotation(Transform& target, float toDegrees, float duration) {
  return OnEngine([&](TweenEngine& e) { return e.Rotation(target, toDegrees, duration); });
}

TweenHandle Tween::LocalRotation(Transform& target, float toDegrees, float duration) {
  return OnEngine([&](TweenEngine& e) { return e.LocalRotation(target, toDegrees, duration); });
}

TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  return OnEngine([&](TweenEngine& e) { return e.Value(from, to, duration, std::move(onValue)); });
}

TweenHandle Tween::Value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> onValue) {
  // The three Value overloads differ only in the value type, which decides the setter the engine's
  // record keeps.
  return OnEngine([&](TweenEngine& e) { return e.Value(from, to, duration, std::move(onValue)); });
}

TweenHandle Tween::Value(Color from, Color to, float duration, std::function<void(Color)> onValue) {
  return OnEngine([&](TweenEngine& e) { return e.Value(from, to, duration, std::move(onValue)); });
}

TweenHandle Tween::PhysicsPosition(GameObject& body, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                                   float duration) {
  // Both accessors move into the engine's record and are called on later physics steps, so
  // whatever they capture must outlive the tween.
  return OnEngine(
      [&](TweenEngine& e) { return e.PhysicsPosition(body, std::move(get), std::move(set), to, duration); });
}

TweenHandle Tween::PhysicsValue(GameObject& body, std::function<float()> get, std::function<void(float)> set, float to,
                                float duration) {
  return OnEngine([&](TweenEngine& e) { return e.PhysicsValue(body, std::move(get), std::move(set), to, duration); });
}

}  // namespace engine
