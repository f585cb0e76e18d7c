// Flips the sprite of a UI image through a list of frames on real time, once or for ever, and
// tells listeners when a single run has finished (level-up and chest screens).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Listeners.h"
#include "presentation/FlipBookClock.h"

using OnAnimationFinishedAction = std::function<void()>;

/// Template fields: "animImage" (path below this object to the image's object; this object's
/// image when empty), "animationImages" (sprite names), "framesPerSecond" (default 15), "loop".
class UISpriteAnimation : public engine::Component {
 public:
  void Deserialize(const engine::Fields& fields) override;
  void Start() override;
  void Update() override;

  /// Shows frame 0 and plays from it.
  void Play();
  bool playing() const { return isPlaying; }
  int frame() const { return m_clock.frame; }

  /// Raised once when a non-looping run passes its last frame.
  engine::Listeners<> OnAnimationFinished;

  engine::SceneRef<engine::Image> animImage{this, "animImage"};
  std::vector<const engine::Sprite*> animationImages;
  float framesPerSecond = 15.0f;
  bool loop = false;

 private:
  void Show(int frame);

  FlipBookClock m_clock;
  bool isPlaying = false;
};
