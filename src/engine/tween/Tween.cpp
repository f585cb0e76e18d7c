#include "engine/tween/Tween.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"

namespace engine {
namespace {
TweenEngine* Engine() {
  TweenEngine* engine = TweenEngine::instance();
  if (!engine) Log::Error("tween not started: the scene has no tween engine");
  return engine;
}
}  // namespace

TweenHandle Tween::Position(Transform& target, Vec2 to, float duration) {
  TweenEngine* e = Engine();
  return e ? e->Position(target, to, duration) : TweenHandle{};
}

TweenHandle Tween::LocalPosition(Transform& target, Vec2 to, float duration) {
  TweenEngine* e = Engine();
  return e ? e->LocalPosition(target, to, duration) : TweenHandle{};
}

TweenHandle Tween::Scale(Transform& target, Vec2 to, float duration) {
  TweenEngine* e = Engine();
  return e ? e->Scale(target, to, duration) : TweenHandle{};
}

TweenHandle Tween::Rotation(Transform& target, float toDegrees, float duration) {
  TweenEngine* e = Engine();
  return e ? e->Rotation(target, toDegrees, duration) : TweenHandle{};
}

TweenHandle Tween::LocalRotation(Transform& target, float toDegrees, float duration) {
  TweenEngine* e = Engine();
  return e ? e->LocalRotation(target, toDegrees, duration) : TweenHandle{};
}

TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  TweenEngine* e = Engine();
  return e ? e->Value(from, to, duration, std::move(onValue)) : TweenHandle{};
}

TweenHandle Tween::Value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> onValue) {
  TweenEngine* e = Engine();
  return e ? e->Value(from, to, duration, std::move(onValue)) : TweenHandle{};
}

TweenHandle Tween::Value(Color from, Color to, float duration, std::function<void(Color)> onValue) {
  TweenEngine* e = Engine();
  return e ? e->Value(from, to, duration, std::move(onValue)) : TweenHandle{};
}

TweenHandle Tween::PhysicsPosition(GameObject& body, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                                   float duration) {
  TweenEngine* e = Engine();
  return e ? e->PhysicsPosition(body, std::move(get), std::move(set), to, duration) : TweenHandle{};
}

TweenHandle Tween::PhysicsValue(GameObject& body, std::function<float()> get, std::function<void(float)> set, float to,
                                float duration) {
  TweenEngine* e = Engine();
  return e ? e->PhysicsValue(body, std::move(get), std::move(set), to, duration) : TweenHandle{};
}

}  // namespace engine
