// Emits the ninja's smoke puffs and moves, turns, fades and returns them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SmokeParticle;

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
  int liveCount() const { return static_cast<int>(smoke.size()); }

 private:
  struct Live {
    engine::ObjectId id;
    std::uint32_t spawn = 0;
  };
  SmokeParticle* Resolve(const Live& live) const;
  std::vector<Live> smoke;
};
