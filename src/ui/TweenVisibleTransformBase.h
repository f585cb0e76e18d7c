// The local position, rotation or scale of its object, moved between a shown and a hidden value.
#pragma once

#include "engine/tween/TweenHandle.h"
#include "ui/TweenVisibleSettingsItem.h"
#include "ui/TweenVisibleTransformSettings.h"

// Leaves Settings() to its subclasses, which decide where the record is held; the tweening itself
// works on whichever record it is passed.
class TweenVisibleTransformBase : public TweenVisibleSettingsItem<TweenVisibleTransformSettings> {
 public:
  void Initialize() override;
  void DoShow(const TweenVisibleTransformSettings& s, Callback callback, float additionalDelay,
              bool ignoreTimescale) override;
  void DoHide(const TweenVisibleTransformSettings& s, Callback callback, float additionalDelay,
              bool ignoreTimescale) override;
  void DoSnap(const TweenVisibleTransformSettings& s, bool shown) override;

 private:
  // Takes the whole record for its type only; the tween and the target are already chosen for the
  // direction.
  void Run(const TweenVisibleTransformSettings& s, const SerializedTweenSettings& tween, engine::Vec2 to,
           Callback callback, float additionalDelay, bool ignoreTimescale);

  // Null until Initialize, which Run and DoSnap call when they find it so.
  engine::Transform* _transform = nullptr;
  // The latest tween started, kept so that the next show, hide or snap can stop it.
  engine::TweenHandle _tweenReference;
};
