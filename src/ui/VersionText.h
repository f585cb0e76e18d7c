// Shows the game's version ("v1.0.8") on its label.
#pragma once

#include "engine/core/Component.h"

class VersionText : public engine::Component {
 public:
  void Start() override;
};
