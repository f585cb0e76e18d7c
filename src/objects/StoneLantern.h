// A stone lantern: breakable scenery that sounds like stone when it breaks.
#pragma once

#include "objects/BreakableObject.h"

class StoneLantern : public BreakableObject {
 public:
  void Start() override;
};
