// Paints the enemies that are not jointed figures into the "enemies" atlas: the flying crow
// tengu and the straw training dummy. Both face left, towards the ninja.
#pragma once

#include "Atlas.h"
#include "Content.h"

namespace artgen {

class EnemyPainter {
 public:
  static void Paint(const Content& content, Atlas& enemies);
};

}  // namespace artgen
