// A tutorial section's restart point (below a pit): the ninja touching it sets the section up again.
#pragma once

#include <cstdint>

#include "level/LevelItem.h"

/// Template fields: "m_NinjaLayer" (layers of the ninja's body).
class TutorialReset : public LevelItem {
 public:
  std::uint32_t m_NinjaLayer = 0;

  void Deserialize(const engine::Fields& fields) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
