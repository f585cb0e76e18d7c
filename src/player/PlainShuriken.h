// A plain thrown star: flies straight to the right and goes back to the pool when it hits
// something solid or has flown its lifetime. Stands in for the full shuriken weapon.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

/// On the "ShurikenPlain" template (layer 9, a rigid body and a trigger collider). Template
/// fields: "speed" (world units per second), "lifetime" (seconds of game time),
/// "m_WallCollision" (layers that stop it), "anim" (the spin played on its animator).
class PlainShuriken : public engine::Component {
 public:
  float speed = 6.0f;
  float lifetime = 1.5f;
  std::uint32_t m_WallCollision = 0;
  std::string anim;
  bool weaponActive = false;

  void Deserialize(const engine::Fields& fields) override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  /// Launches it to the right from where it was spawned; seeking is not supported yet.
  void Fire(bool heatSeeking);

 private:
  void Despawn();
  float m_age = 0.0f;
};
