// A UI graphic's colour shown and hidden with the settings of a shared data asset (template field "settingsFile": a
// data asset path whose only field is "settings").
#pragma once

#include "ui/TweenVisibleGraphicBase.h"

class TweenVisibleGraphicFromFile : public TweenVisibleGraphicBase {
 public:
  TweenVisibleGraphicSettings settingsFile;

  void Deserialize(const engine::Fields& fields) override;

 protected:
  const TweenVisibleGraphicSettings& Settings() const override { return settingsFile; }
};
