// A UI graphic's colour shown and hidden with its own settings record (template field "settings").
#pragma once

#include "ui/TweenVisibleGraphicBase.h"

class TweenVisibleGraphic : public TweenVisibleGraphicBase {
 public:
  TweenVisibleGraphicSettings settings;

  void Deserialize(const engine::Fields& fields) override;

 protected:
  const TweenVisibleGraphicSettings& Settings() const override { return settings; }
};
