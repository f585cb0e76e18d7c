// The magnet power-up: starts the ninja's coin magnet when collected.
#pragma once

#include "player/Pickup.h"

class MagnetPickup : public Pickup {
 protected:
  const char* IdleAnimation() const override { return "pickup_magnet_idle"; }
  void Collect() override;
  void PlayCollectSound() override;
};
