// Paints the level's props and mission objects into the "objects" atlas: cannons and their
// balls, bridges, scrolls, shrines, lanterns, spikes, moving platforms and breakable crates.
#pragma once

#include "Atlas.h"
#include "Content.h"

namespace artgen {

class PropPainter {
 public:
  static void Paint(const Content& content, Atlas& objects);
};

}  // namespace artgen
