// A material property shown and hidden with the settings of a shared data asset (template field
// "settingsFile": a data asset path whose only field is "settings").
#pragma once

#include "ui/TweenVisibleMaterialBase.h"

class TweenVisibleMaterialFromFile : public TweenVisibleMaterialBase {
 public:
  TweenVisibleMaterialSettings settingsFile;

  void Deserialize(const engine::Fields& fields) override;

 protected:
  const TweenVisibleMaterialSettings& Settings() const override { return settingsFile; }
};
