// On the spikes' solid collider: every contact of the ninja's body that begins costs a heart.
#pragma once

#include "engine/core/Component.h"

class SpikeDeath : public engine::Component {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
