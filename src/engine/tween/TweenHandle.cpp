/*
 * Changes or stops a tween through its handle. Each call looks up the current engine and asks it
 * for the record afresh, so calls on a finished tween, or without an engine, do nothing. The
 * setters return the handle in those cases too, which keeps a chain of calls valid.
 */
#include "engine/tween/TweenHandle.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

bool TweenHandle::IsActive() const {
  TweenEngine* engine = TweenEngine::instance();
  return engine && engine->Find(*this);
}

void TweenHandle::Stop(bool complete) {
  TweenEngine* engine = TweenEngine::instance();
  if (!engine) return;
  if (auto* r = engine->Find(*this)) engine->StopRecord(*r, complete);
}

// Taken only while the tween is Waiting, as a new one is until the engine first steps it past its
// delay.
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (TweenEngine* engine = TweenEngine::instance())
    if (auto* r = engine->Find(*this); r && r->state == TweenEngine::State::Waiting) r->delayLeft = seconds;
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease::Function ease) {
  if (TweenEngine* engine = TweenEngine::instance())
    if (auto* r = engine->Find(*this)) {
      r->ease = ease ? ease : &Ease::Linear;
      // Apply prefers a custom curve, so an old one would hide the function set here.
      r->customEase = nullptr;
    }
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease::Curve curve, Ease::Mode mode) { return SetEase(Ease::Get(curve, mode)); }

// An empty function brings back the built-in curve set before.
TweenHandle& TweenHandle::SetEase(std::function<float(float)> curve) {
  if (TweenEngine* engine = TweenEngine::instance())
    if (auto* r = engine->Find(*this)) r->customEase = std::move(curve);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(LoopType type, int loops) {
  if (TweenEngine* engine = TweenEngine::instance())
    if (auto* r = engine->Find(*this)) {
      r->loopType = type;
      // Counts repeats after the first play: PingPong with 1 goes out and back once. Any negative
      // count means endless.
      r->loopsLeft = type == LoopType::None ? 0 : (loops < 0 ? -1 : loops);
    }
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
  if (TweenEngine* engine = TweenEngine::instance())
    if (auto* r = engine->Find(*this)) r->ignoreTimeScale = ignore;
  return *this;
}

// Begin uses this flag once to work out the end value, so a later change would have no effect and
// is ignored.
TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (TweenEngine* engine = TweenEngine::instance())
    if (auto* r = engine->Find(*this); r && r->state == TweenEngine::State::Waiting) r->relative = relative;
  return *this;
}

TweenHandle& TweenHandle::SetTarget(const GameObject& target) {
  if (TweenEngine* engine = TweenEngine::instance())
    if (auto* r = engine->Find(*this)) {
      // The engine resolves target ids in its own world, so an object from another world can't be
      // followed.
      if (&target.world() != &engine->world()) {
        Log::Errorf("tween target '{}' is not in the tween engine's scene", target.name());
        return *this;
      }
      // Ties a value tween to an object's life, so it ends when the object is destroyed or
      // deactivated. On a transform tween this replaces the object being moved.
      r->hasTarget = true;
      r->target = target.id();
    }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (TweenEngine* engine = TweenEngine::instance())
    if (auto* r = engine->Find(*this)) r->onComplete = std::move(callback);
  return *this;
}

// Runs between legs and not after the last one, where onComplete runs instead. A second call
// replaces the first callback.
TweenHandle& TweenHandle::OnLoop(std::function<void()> callback) {
  if (TweenEngine* engine = TweenEngine::instance())
    if (auto* r = engine->Find(*this)) r->onLoop = std::move(callback);
  return *this;
}

}  // namespace engine
