// A gold coin: one more gold for the run when the ninja collects it.
#pragma once

#include "player/Pickup.h"

class GoldPickup : public Pickup {
 protected:
  const char* IdleAnimation() const override { return "gold_idle"; }
  void Collect() override;
  void PlayCollectSound() override;
};
