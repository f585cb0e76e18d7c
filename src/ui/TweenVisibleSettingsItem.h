// A visibility item whose tween settings come from the class that uses it: Settings() names
// them, and show, hide and snap run them through DoShow, DoHide and DoSnap, which callers may
// also use with settings of their own.
#pragma once

#include <utility>

#include "ui/TweenVisibleItemBase.h"

template <class SettingsT>
class TweenVisibleSettingsItem : public TweenVisibleItemBase {
 public:
  void Show(Callback callback, float additionalDelay, bool ignoreTimescale) override {
    DoShow(Settings(), std::move(callback), additionalDelay, ignoreTimescale);
  }
  void Hide(Callback callback, float additionalDelay, bool ignoreTimescale) override {
    DoHide(Settings(), std::move(callback), additionalDelay, ignoreTimescale);
  }
  void Snap(bool shown) override { DoSnap(Settings(), shown); }

  virtual void DoShow(const SettingsT& s, Callback callback, float additionalDelay, bool ignoreTimescale) = 0;
  virtual void DoHide(const SettingsT& s, Callback callback, float additionalDelay, bool ignoreTimescale) = 0;
  virtual void DoSnap(const SettingsT& s, bool shown) = 0;

 protected:
  virtual const SettingsT& Settings() const = 0;
};
