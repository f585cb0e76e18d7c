// The ground collector: meeting a section's spawn marker places the next section; meeting a
// piece of ground takes it back to the pool.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "level/MissionRun.h"

class TheCollectorGround : public engine::Component {
 public:
  std::uint32_t m_SpawnGround = 0;
  std::uint32_t m_Ground = 0;

  void Deserialize(const engine::Fields& fields) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// The contact rule for the object behind the other collider: a spawn marker places the
  /// next section (MissionRun::SectionMarkerReached); a ground piece with a LevelItem goes back
  /// to the pool directly, without OnDespawn. Anything else is left alone.
  void Collect(engine::GameObject& other);
};
