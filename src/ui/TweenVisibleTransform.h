// A transform's local position, rotation or scale shown and hidden with its own settings record (template field
// "settings").
#pragma once

#include "ui/TweenVisibleTransformBase.h"

class TweenVisibleTransform : public TweenVisibleTransformBase {
 public:
  TweenVisibleTransformSettings settings;

  void Deserialize(const engine::Fields& fields) override;

 protected:
  const TweenVisibleTransformSettings& Settings() const override { return settings; }
};
