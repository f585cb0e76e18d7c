/*
 * Redresses a ground piece at each spawn, if it carries a GroundSkin.
 */
#include "level/Ground.h"

#include "level/GroundSkin.h"

void Ground::OnSpawn(std::span<LevelItem* const> items) {
  LevelItem::OnSpawn(items);
  if (auto* skin = GetComponent<GroundSkin>()) skin->Apply();
}
