// The trigger near the end of an Infiltration level that stops the camera, so the ninja runs
// on out of view.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class WinStopCamera : public engine::Component {
 public:
  std::uint32_t m_NinjaLayer = 0;

  void Deserialize(const engine::Fields& fields) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Touch(engine::GameObject& other);
};
