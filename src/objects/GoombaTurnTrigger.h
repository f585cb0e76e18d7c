// The trigger in front of a walking enemy that turns it round at obstacles, at most once per
// second of game time however long it touches them.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class GoombaEnemy;

/// On a child trigger of the enemy. Template field "m_TurnObjects" (layer mask of obstacles).
/// The enemy is the nearest GoombaEnemy up the hierarchy.
class GoombaTurnTrigger : public engine::Component {
 public:
  GoombaEnemy* goomba = nullptr;
  std::uint32_t m_TurnObjects = 0;
  bool canSwitchDir = true;
  float delayTime = 0.0f;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

 private:
  void Touch(engine::Collider2D& other);
};
