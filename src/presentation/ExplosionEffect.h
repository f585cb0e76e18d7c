// The three-part explosion of breaking objects: the right side, then the centre, then the left
// side, each a flip-book started `delayTime` after the one before.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "presentation/HXSpriteAnimator.h"

/// Template fields: "delayTime" (seconds, default 0.08); the child paths "animator" (centre,
/// "" for this object), "animatorLeft", "animatorRight".
class ExplosionEffect : public engine::Component {
 public:
  engine::SceneRef<HXSpriteAnimator> m_animator{this, "animator"};
  engine::SceneRef<HXSpriteAnimator> m_animatorLeft{this, "animatorLeft", "Left"};
  engine::SceneRef<HXSpriteAnimator> m_animatorRight{this, "animatorRight", "Right"};
  float delayTime = 0.08f;

  void Deserialize(const engine::Fields& fields) override;
  /// Starts the explosion routine (game time); the general explosion sound plays at once.
  void PlayEffect();

 protected:
  /// Animations of the sides and of the centre.
  virtual const char* SideAnimation() const { return "explosion_small"; }
  virtual const char* CentreAnimation() const { return "explosion_big"; }

 private:
  engine::Routine Play();
};
