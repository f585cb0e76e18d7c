// Emits the ninja's drifting flip-book particles (dive sparks) and moves, ages and returns them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "presentation/MovingAnimatedParticle.h"
#include "presentation/PooledParticles.h"

/// Template field "particles": template names of the particles. Runs on game time: while the
/// frame time is 0 the particles neither move nor age.
class MovingParticleManager : public engine::Component {
 public:
  std::vector<std::string> particles;

  void Deserialize(const engine::Fields& fields) override;
  void Update() override;
  /// Emits `count` particles at the manager's position.
  void PlayEffect(int count);
  /// Particles alive now.
  int liveCount() const { return particleList.size(); }

 private:
  static constexpr size_t kListRoom = 128;
  PooledParticles<MovingAnimatedParticle> particleList;
};
