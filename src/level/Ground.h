// Ground: a piece of ground of a section; the ground collector takes it back without OnDespawn.
#pragma once

#include "level/LevelItem.h"

class Ground : public LevelItem {
 public:
  /// Links as every item does, then dresses the piece for the backdrop on show (GroundSkin).
  void OnSpawn(std::span<LevelItem* const> items) override;
};
