// Spawns a template from the object pool where this object stands; bound in scene data.
#pragma once

#include <string>

#include "engine/core/Component.h"

class GroundLoadObject : public engine::Component {
 public:
  std::string loadObject;

  void Deserialize(const engine::Fields& fields) override;
  /// Spawns `loadObject` at this object's position and rotation; a ground piece is dressed for
  /// the backdrop on show. Returns the instance.
  engine::GameObject* LoadObject();
};
