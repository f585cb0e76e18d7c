// The shrine's door: the ninja's body passing through it counts the shrine once.
#pragma once

#include "engine/core/Component.h"

class Shrine;

/// On a child trigger of the shrine; the shrine is the nearest Shrine up the hierarchy.
class ShrineDoor : public engine::Component {
 public:
  Shrine* shrine = nullptr;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
