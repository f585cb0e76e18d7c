// A material property shown and hidden with its own settings record (template field "settings").
#pragma once

#include "ui/TweenVisibleMaterialBase.h"

class TweenVisibleMaterial : public TweenVisibleMaterialBase {
 public:
  TweenVisibleMaterialSettings settings;

  void Deserialize(const engine::Fields& fields) override;

 protected:
  const TweenVisibleMaterialSettings& Settings() const override { return settings; }
};
