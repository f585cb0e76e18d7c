// Creates the ninja from its template at start-up, hands it to LevelManager and freezes it
// until a run starts.
#pragma once

#include <string>

#include "engine/core/Component.h"

class LoadNinjaPrefab : public engine::Component {
 public:
  std::string ninjaPrefab;

  void Deserialize(const engine::Fields& fields) override;
  /// Runs after GameManager and LevelManager were created (see ExecutionOrder).
  void Awake() override;
  int ExecutionOrder() const override { return 100; }
};
