// A transform's local position, rotation or scale shown and hidden with the settings of a shared data asset (template
// field "settingsFile": a data asset path whose only field is "settings").
#pragma once

#include "ui/TweenVisibleTransformBase.h"

class TweenVisibleTransformFromFile : public TweenVisibleTransformBase {
 public:
  TweenVisibleTransformSettings settingsFile;

  void Deserialize(const engine::Fields& fields) override;

 protected:
  const TweenVisibleTransformSettings& Settings() const override { return settingsFile; }
};
