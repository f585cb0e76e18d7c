// A UI rectangle's layout shown and hidden with the settings of a shared data asset (template field "settingsFile": a
// data asset path whose only field is "settings").
#pragma once

#include "ui/TweenVisibleRectTransformBase.h"

class TweenVisibleRectTransformFromFile : public TweenVisibleRectTransformBase {
 public:
  TweenVisibleRectTransformSettings settingsFile;

  void Deserialize(const engine::Fields& fields) override;

 protected:
  const TweenVisibleRectTransformSettings& Settings() const override { return settingsFile; }
};
