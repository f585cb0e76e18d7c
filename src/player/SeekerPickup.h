// The seeker power-up: starts the ninja's seeking shurikens when collected.
#pragma once

#include "player/Pickup.h"

class SeekerPickup : public Pickup {
 protected:
  const char* IdleAnimation() const override { return "pickup_seekers_idle"; }
  void Collect() override;
  void PlayCollectSound() override;
};
