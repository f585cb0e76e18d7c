// What the ground and the flying cannon share: the muzzle of their template (the cannon's own
// animator, the fire flash, the fire point), the firing routine that runs from the ninja's first
// touch until the object is removed, and the shot itself.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/SceneRef.h"
#include "engine/core/Transform.h"
#include "presentation/HXSpriteAnimator.h"

/// The template of the balls both cannons fire.
inline constexpr const char* kCannonBallTemplate = "CannonBall";

/// One shot: `cannon` plays `cannonClip`, the flash shows and plays, the
/// fire sound, and a ball leaves the fire point (the cannon's position without one); `dropped`
/// for the flying cannon's falling ball.
void FireCannonShot(const engine::Component& owner, HXSpriteAnimator* cannon, const char* cannonClip,
                    HXSpriteAnimator* flash, const engine::Transform* firePoint, bool dropped);

/// Base is the object's own kind (LevelItem, MovingObject). Template fields: the child paths
/// "cannonAnimator" ("" here), "fireAnimator" (shown only while used), "cannonFirePosition".
template <typename Base>
class CannonGun : public Base {
 public:
  static constexpr const char* kBallTemplate = kCannonBallTemplate;

  engine::SceneRef<HXSpriteAnimator> m_cannonAnimator{this, "cannonAnimator"};
  engine::SceneRef<HXSpriteAnimator> m_fireAnimator{this, "fireAnimator", "Fire"};
  engine::SceneRef<engine::Transform> m_cannonFirePosition{this, "cannonFirePosition", "FirePoint"};

  // Routines end when the object is deactivated; the handle must not outlive them.
  void OnDisable() override { m_fireRoutine = 0; }

  /// Starts the firing routine unless it runs.
  void FireCannon() {
    if (!m_fireRoutine) m_fireRoutine = this->StartRoutine(FireRoutine());
  }
  bool firing() const { return m_fireRoutine != 0; }

 protected:
  /// The object's own firing rhythm; runs until the object is removed or deactivated.
  virtual engine::Routine FireRoutine() = 0;
  /// For the removal: the routine stops.
  void StopFiring() {
    if (m_fireRoutine) this->StopRoutine(m_fireRoutine);
    m_fireRoutine = 0;
  }
  void HideFlash() {
    if (m_fireAnimator) m_fireAnimator->gameObject().SetActive(false);
  }
  void Shoot(const char* cannonClip, bool dropped) {
    FireCannonShot(*this, m_cannonAnimator, cannonClip, m_fireAnimator, m_cannonFirePosition, dropped);
  }

 private:
  engine::RoutineId m_fireRoutine = 0;
};
