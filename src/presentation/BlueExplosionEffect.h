// The cannon ball's explosion: the three-part explosion with "explosion_blue" on every part.
#pragma once

#include "presentation/ExplosionEffect.h"

class BlueExplosionEffect : public ExplosionEffect {
 protected:
  const char* SideAnimation() const override { return "explosion_blue"; }
  const char* CentreAnimation() const override { return "explosion_blue"; }
};
