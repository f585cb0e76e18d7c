// Marks scene objects that exist only for one platform's build; objects meant for another
// platform are removed at creation.
#pragma once

#include "engine/core/Component.h"

class PlatformSpecific : public engine::Component {
 public:
  bool iOS = false;
  bool android = false;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
};
