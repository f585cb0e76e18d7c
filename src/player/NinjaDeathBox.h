// A level trigger (a pit) that ends the run at once when the ninja touches it, whatever the
// hearts left and also in the tutorial.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

/// Template field "m_NinjaLayer": layers of the ninja colliders that count (its body, 13).
class NinjaDeathBox : public engine::Component {
 public:
  std::uint32_t m_NinjaLayer = 0;

  void Deserialize(const engine::Fields& fields) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
