// Paints the pick-ups into the "pickups" atlas: the spinning gold coin and the magnet and
// seeker power-ups, each as a short idle loop.
#pragma once

#include "Atlas.h"
#include "Content.h"

namespace artgen {

class PickupPainter {
 public:
  static void Paint(const Content& content, Atlas& pickups);
};

}  // namespace artgen
