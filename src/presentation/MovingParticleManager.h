// Emits the ninja's drifting flip-book particles (dive sparks) and moves, ages and returns them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class MovingAnimatedParticle;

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
  int liveCount() const { return static_cast<int>(particleList.size()); }

 private:
  struct Live {
    engine::ObjectId id;
    std::uint32_t spawn = 0;
  };
  /// The particle still owned by this list, or null when something else took it back.
  MovingAnimatedParticle* Resolve(const Live& live) const;
  static constexpr size_t kListRoom = 128;
  std::vector<Live> particleList;
};
