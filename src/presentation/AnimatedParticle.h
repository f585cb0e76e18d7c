// A flip-book effect played once where it was spawned (pick-up and scroll sparkles, lantern pops).
#pragma once

#include <string>

#include "engine/core/Component.h"

class HXSpriteAnimator;

/// Template fields: "animationName"; "animator" (child path of the HXSpriteAnimator, "" for
/// this object). The instance stays where it is until a collector takes it back.
class AnimatedParticle : public engine::Component {
 public:
  HXSpriteAnimator* m_animator = nullptr;
  std::string animationName;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  /// Plays animationName once from its first frame.
  void PlayEffect();

 private:
  std::string m_animatorPath;
};
