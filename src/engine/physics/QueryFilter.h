// The filter every physics query applies to the fixtures it meets: layer mask and triggers.
#pragma once

#include <box2d/b2_fixture.h>

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

struct QueryFilter {
  std::uint32_t layerMask = ~0u;
  bool includeTriggers = true;

  /// The collider behind the fixture when it passes, else null.
  Collider2D* Accept(const b2Fixture* fixture) const {
    Collider2D* c = Collider2D::FromFixture(fixture);
    if (!c) return nullptr;
    if (fixture->IsSensor() && !includeTriggers) return nullptr;
    return (layerMask & (1u << static_cast<unsigned>(c->gameObject().layer()))) != 0 ? c : nullptr;
  }
};

}  // namespace engine
