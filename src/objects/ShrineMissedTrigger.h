// Behind a shrine: the ninja's body reaching it without having entered the shrine breaks the
// series (the shrine count goes back to 0).
#pragma once

#include "engine/core/Component.h"

class Shrine;

/// On a child trigger of the shrine; the shrine is the nearest Shrine up the hierarchy.
class ShrineMissedTrigger : public engine::Component {
 public:
  Shrine* shrine = nullptr;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
