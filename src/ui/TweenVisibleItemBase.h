// One animated property of a shown/hidden object (a colour, a layout, a transform), with its
// shown and hidden values; driven by the TweenVisible on the same object.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Fields;
}

class TweenVisibleItemBase : public engine::Component {
 public:
  using Callback = std::function<void()>;

  /// Finds what it animates on its object; called by the TweenVisible at its creation.
  virtual void Initialize() = 0;
  /// Stop the running tween, start one to the shown/hidden value; callback when it completes.
  virtual void Show(Callback callback, float additionalDelay, bool ignoreTimescale) = 0;
  virtual void Hide(Callback callback, float additionalDelay, bool ignoreTimescale) = 0;
  /// Stop the running tween and take the shown or hidden value at once.
  virtual void Snap(bool shown) = 0;

  /// For the variants that read a shared settings asset: loads the data asset named by
  /// "settingsFile" in `fields` and hands its "settings" object to `read`. A missing key or
  /// asset is reported and leaves the settings at their defaults.
  static void ReadSettingsFile(const engine::Fields& fields, const std::function<void(const engine::Fields&)>& read);
};
