// A tutorial section's hint point: the ninja passing it plays one gesture hint on the tutorial
// screen.
#pragma once

#include <cstdint>

#include "level/LevelItem.h"

/// Template fields: "m_NinjaLayer"; section fields (also in the template): "showSwipeUp",
/// "showSwipeDoubleUp", "showSwipeDown", "showShootTap".
class TutorialUITrigger : public LevelItem {
 public:
  std::uint32_t m_NinjaLayer = 0;
  bool showSwipeUp = false;
  bool showSwipeDoubleUp = false;
  bool showSwipeDown = false;
  bool showShootTap = false;

  void Deserialize(const engine::Fields& fields) override;
  engine::GameObject& Save(SectionItemWriter& document) override;
  void Load(const SectionItemReader& document, engine::Vec2 offset) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  /// Plays the first hint whose flag is set, in the order swipe up, double swipe up, swipe
  /// down, shoot tap; none when no flag is set.
  void PlayHint() const;
};
