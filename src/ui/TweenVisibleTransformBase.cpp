/*
 * Tweens or snaps one local property of the object's transform. DoShow and DoHide choose the tween
 * and the target value, and Run picks the tween call by the record's type. Run and DoSnap stop the
 * previous tween first, so that two never drive the transform together, and fetch the transform if
 * Initialize has not run.
 */
#include "ui/TweenVisibleTransformBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void TweenVisibleTransformBase::Initialize() { _transform = &transform(); }

void TweenVisibleTransformBase::DoShow(const TweenVisibleTransformSettings& s, Callback callback, float additionalDelay,
                                       bool ignoreTimescale) {
  Run(s, s.showSettings, s.shownValue, std::move(callback), additionalDelay, ignoreTimescale);
}

void TweenVisibleTransformBase::DoHide(const TweenVisibleTransformSettings& s, Callback callback, float additionalDelay,
                                       bool ignoreTimescale) {
  Run(s, s.hideSettings, s.hiddenValue, std::move(callback), additionalDelay, ignoreTimescale);
}

void TweenVisibleTransformBase::Run(const TweenVisibleTransformSettings& s, const SerializedTweenSettings& tween,
                                    engine::Vec2 to, Callback callback, float additionalDelay, bool ignoreTimescale) {
  _tweenReference.Stop();
  if (!_transform) Initialize();
  // One property is tweened per run, and the callback is handed on to that tween.
  switch (s.type) {
    case TransformTweenType::POSITION:
      _tweenReference =
          tween.LocalPositionTo(*_transform, to, std::move(callback), additionalDelay, ignoreTimescale, false);
      break;
    case TransformTweenType::ROTATION:
      // A rotation uses x alone, as degrees: a target of {90, 0} turns to 90 and y is ignored.
      _tweenReference =
          tween.LocalRotationTo(*_transform, to.x, std::move(callback), additionalDelay, ignoreTimescale, false);
      break;
    case TransformTweenType::SCALE:
      _tweenReference = tween.ScaleTo(*_transform, to, std::move(callback), additionalDelay, ignoreTimescale, false);
      break;
  }
}

void TweenVisibleTransformBase::DoSnap(const TweenVisibleTransformSettings& s, bool shown) {
  _tweenReference.Stop();
  if (!_transform) Initialize();
  const engine::Vec2 v = shown ? s.shownValue : s.hiddenValue;
  // The same choice by type as in Run, so a snap lands on the value a finished tween aims for.
  switch (s.type) {
    case TransformTweenType::POSITION:
      _transform->SetLocalPosition(v);
      break;
    case TransformTweenType::ROTATION:
      _transform->SetLocalRotation(v.x);
      break;
    case TransformTweenType::SCALE:
      _transform->SetLocalScale(v);
      break;
  }
}
