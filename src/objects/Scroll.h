// A mission scroll: the ninja's damage trigger takes it, counting one scroll, and it bursts into
// sparkles over five frames before it goes back to the pool.
#pragma once

#include <string>

#include "level/LevelItem.h"

/// Template field: "animatedParticle" (AnimatedParticle template).
class Scroll : public LevelItem {
 public:
  static constexpr int kSparkles = 5;

  std::string animatedParticle;

  void Deserialize(const engine::Fields& fields) override;
  void OnEnable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  bool collected() const { return m_collected; }

 private:
  engine::Routine PickUp();
  bool m_collected = false;
};
