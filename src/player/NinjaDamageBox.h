// Marks the ninja's damage trigger (layer 14) and points back to its ninja; level objects that
// touch it find the ninja through it.
#pragma once

#include "engine/core/Component.h"

class Ninja;

/// The ninja is the nearest Ninja up the hierarchy, found at creation when not set.
class NinjaDamageBox : public engine::Component {
 public:
  Ninja* ninja = nullptr;
  void Awake() override;
};
