// Flips the override sprite of the UI image on its object through a list of frames a set
// number of times, on real time; can switch its object off when done (gesture hints).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "presentation/FlipBookClock.h"

namespace engine {
class Image;
}

/// Template fields: "framesPerSecond" (default 60), "loopCount" (runs through the frames
/// before stopping, default 1), "animationImages" (sprite names). Runs on unscaled time, so
/// it plays in a frozen game.
class UISpriteAnim : public engine::Component {
 public:
  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Update() override;

  /// Shows frame 0 and starts from it; when done, deactivates the object if asked to.
  void PlayAnim(bool deactivateOnFinish);
  void SetLoopCount(int loop) { loopCount = loop; }
  bool isActive() const { return m_active; }
  int frame() const { return m_clock.frame; }

  float framesPerSecond = 60.0f;
  int loopCount = 1;
  std::vector<const engine::Sprite*> animationImages;

 private:
  void Show(int frame);

  engine::Image* m_image = nullptr;
  FlipBookClock m_clock{.frameTime = 1.0f / 60.0f};
  bool m_deactivateOnFinish = false;
  bool m_active = false;
  int m_currentLoopCount = 0;
};
