// Creates a ninja from its template at this object's position when the object starts (test
// scenes and tools; the game's ninja comes from the level loader).
#pragma once

#include <string>

#include "engine/core/Component.h"

/// Template field "ninjaPrefab": the ninja's template name.
class NinjaInit : public engine::Component {
 public:
  std::string ninjaPrefab;

  void Deserialize(const engine::Fields& fields) override;
  void Start() override;
};
