// A low beam across the way under a wall that reaches out of jumping height: the ninja gets
// through only by sliding under it; running into it standing costs a heart and knocks it back.
#pragma once

#include "level/LevelItem.h"

namespace engine {
class Collider2D;
}

/// The template carries the beam's trigger at head height (a standing ninja's damage trigger
/// meets it, the same trigger of a sliding ninja passes: the slide is what ducks) and, on a
/// child, the solid wall above it that a jump runs into. No fields of its own. Shurikens
/// glance off the beam. In the tutorial a hit never ends the run, so the lesson repeats: the
/// ninja is knocked back, runs at the beam again, and gets through once it slides.
class LowBeam : public LevelItem {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
