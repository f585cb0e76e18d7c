// The ground cannon's pause zone: while the ninja's body is inside, the cannon holds its fire.
#pragma once

#include "engine/core/Component.h"

class Cannon;

/// On the pause-zone trigger, a child of the cannon; the cannon is the nearest Cannon up the
/// hierarchy.
class CannonPauseFireTrigger : public engine::Component {
 public:
  Cannon* cannon = nullptr;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
};
