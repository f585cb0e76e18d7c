// The end of a tutorial section: the ninja touching it moves the tutorial to its next card.
#pragma once

#include <cstdint>

#include "level/LevelItem.h"

/// Template fields: "m_NinjaLayer" (layers of the ninja's body).
class TutorialWin : public LevelItem {
 public:
  std::uint32_t m_NinjaLayer = 0;

  void Deserialize(const engine::Fields& fields) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
