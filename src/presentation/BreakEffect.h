// A burst of debris: pieces spawned from the object pool around the effect and thrown by a
// force (breaking objects, enemies, lanterns; gold coins among the pieces pay out).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Template fields: "breakParticles" (template names of the pieces, each with a rigid body),
/// "spawnBounds" [w, h], "spawnCount" (default 10), "explosionForceMin"/"Max" (default -35/35),
/// "upwardForceMin"/"Max" (default 125/225), "forceOneOfEachParticle". Forces act for one
/// physics step, like a push. Every draw uses the engine's global random generator.
class BreakEffect : public engine::Component {
 public:
  std::vector<std::string> breakParticles;
  engine::Vec2 spawnBounds{0.0f, 0.0f};
  int spawnCount = 10;
  float explosionForceMin = -35.0f;
  float explosionForceMax = 35.0f;
  float upwardForceMin = 125.0f;
  float upwardForceMax = 225.0f;
  bool forceOneOfEachParticle = false;

  void Deserialize(const engine::Fields& fields) override;
  /// A burst with a random force.
  void PlayBreakEffect();
  /// With forceOneOfEachParticle: one piece of each template, all with `force` (its y drawn
  /// anew from the upward range). Otherwise spawnCount random pieces, each with its own random
  /// force (`force` is not used).
  void PlayBreakEffect(engine::Vec2 force);

 private:
  engine::Vec2 RandomForce() const;
  engine::Vec2 RandomPosition() const;
  void Throw(const std::string& piece, engine::Vec2 position, engine::Vec2 force);
};
