/*
 * Fades a graphic between its shown and hidden colours. Show and hide both go through Run, which
 * differs only in the tween settings and the end colour, while DoSnap sets the colour directly.
 */
#include "ui/TweenVisibleGraphicBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

void TweenVisibleGraphicBase::Initialize() {
  _transform = &transform();
  _graphic = GetComponent<engine::Graphic>();
}

void TweenVisibleGraphicBase::DoShow(const TweenVisibleGraphicSettings& s, Callback callback, float additionalDelay,
                                     bool ignoreTimescale) {
  Run(s.showSettings, s.shownColor, std::move(callback), additionalDelay, ignoreTimescale);
}

void TweenVisibleGraphicBase::DoHide(const TweenVisibleGraphicSettings& s, Callback callback, float additionalDelay,
                                     bool ignoreTimescale) {
  Run(s.hideSettings, s.hiddenColor, std::move(callback), additionalDelay, ignoreTimescale);
}

void TweenVisibleGraphicBase::Run(const SerializedTweenSettings& tween, engine::Color end, Callback callback,
                                  float additionalDelay, bool ignoreTimescale) {
  // Stopped first, because the old tween's action reads the same _startColor and _endColor that
  // are about to change.
  _tweenReference.Stop();
  if (!_transform) Initialize();
  // Starting from the current colour lets a hide take over a half-finished show without a jump.
  // Without a graphic the tween still runs, carrying the callback.
  _startColor = _graphic ? _graphic->color() : end;
  _endColor = end;
  _tweenReference = tween.CustomAction(
      *_transform,
      [this](engine::Transform&, float t) {
        if (_graphic) _graphic->SetColor(engine::Color::Lerp(_startColor, _endColor, t));
      },
      std::move(callback), additionalDelay, ignoreTimescale);
}

void TweenVisibleGraphicBase::DoSnap(const TweenVisibleGraphicSettings& s, bool shown) {
  _tweenReference.Stop();
  if (!_transform) Initialize();
  if (_graphic) _graphic->SetColor(shown ? s.shownColor : s.hiddenColor);
}
