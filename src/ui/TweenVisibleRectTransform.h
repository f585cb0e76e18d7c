// A UI rectangle's layout shown and hidden with its own settings record (template field "settings").
#pragma once

#include "ui/TweenVisibleRectTransformBase.h"

class TweenVisibleRectTransform : public TweenVisibleRectTransformBase {
 public:
  TweenVisibleRectTransformSettings settings;

  void Deserialize(const engine::Fields& fields) override;

 protected:
  const TweenVisibleRectTransformSettings& Settings() const override { return settings; }
};
