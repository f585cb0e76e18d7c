// The trigger at the end of an Infiltration level: the ninja touching it wins the run.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class WinGameTrigger : public engine::Component {
 public:
  std::uint32_t m_NinjaLayer = 0;

  void Deserialize(const engine::Fields& fields) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// The contact rule: the ninja's object on a layer of m_NinjaLayer raises its win flag.
  void Touch(engine::GameObject& other);
};
