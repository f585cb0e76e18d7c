// A flip-book effect played once where it was spawned (pick-up and scroll sparkles, lantern pops).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "presentation/HXSpriteAnimator.h"

/// Template fields: "animationName"; "animator" (child path of the HXSpriteAnimator, "" for
/// this object). The instance stays where it is until a collector takes it back.
class AnimatedParticle : public engine::Component {
 public:
  engine::SceneRef<HXSpriteAnimator> m_animator{this, "animator"};
  std::string animationName;

  void Deserialize(const engine::Fields& fields) override;
  /// Plays animationName once from its first frame.
  void PlayEffect();

 private:
};
