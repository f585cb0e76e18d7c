// Emits the ninja's smoke puffs and moves, turns, fades and returns them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "presentation/PooledParticles.h"
#include "presentation/SmokeParticle.h"

/// Template field "particles": template names of the puffs. Runs on game time: while the frame
/// time is 0 the puffs neither move nor age.
class SmokeParticleManager : public engine::Component {
 public:
  /// Degrees per second the puffs turn by (clockwise).
  static constexpr float kTurnSpeed = -100.0f;
  std::vector<std::string> particles;

  void Deserialize(const engine::Fields& fields) override;
  void Update() override;
  /// Emits `count` puffs at the manager's position.
  void PlaySmoke(int count);
  int liveCount() const { return smoke.size(); }

 private:
  PooledParticles<SmokeParticle> smoke;
};
