// A moving lantern that an active shuriken pops; popped, it throws out its debris or, when one
// is due, a magnet or a seeker pick-up.
#pragma once

#include <string>

#include "engine/core/SceneRef.h"
#include "objects/MovingObject.h"
#include "presentation/HXSpriteAnimator.h"

/// Template fields (besides MovingObject's): the child paths "animator" and "flickerAnimator",
/// "animName" (default "lantern_propeller"), "explosion" (AnimatedParticle template),
/// "breakEffect", "magnetPickupEffect", "seekerPickupEffect" (BreakEffect templates; the seeker
/// one may be empty), "playCameraShake".
class MovingLantern : public MovingObject {
 public:
  engine::SceneRef<HXSpriteAnimator> m_animator{this, "animator"};
  engine::SceneRef<HXSpriteAnimator> m_flickerAnimator{this, "flickerAnimator", "Flicker"};
  std::string animName = "lantern_propeller";
  std::string explosion;
  std::string breakEffect;
  std::string magnetPickupEffect;
  std::string seekerPickupEffect;
  bool playCameraShake = false;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Start() override;
  /// Replaces the moving object's rule: an active shuriken pops it; the ninja's body starts it.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// The pop: explosion, debris or a due power-up, shake, back to the pool.
  void Pop();

 private:
};
