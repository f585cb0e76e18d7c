// Creates a scene object from a template at start-up, under this object's parent.
#pragma once

#include <string>

#include "engine/core/Component.h"

class LoadPrefab : public engine::Component {
 public:
  std::string prefab;
  bool deactivateOnLoad = false;

  void Deserialize(const engine::Fields& fields) override;
  /// At creation: instantiate `prefab` at this object's position with no rotation, put it
  /// under this object's parent keeping its world position, deactivate it if asked.
  void Awake() override;
};
