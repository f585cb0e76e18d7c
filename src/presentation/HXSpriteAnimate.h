// The playback state of one animation on one sprite renderer (or one UI image), owned by an
// HXSpriteAnimator.
#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "presentation/FlipBookClock.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine
class HXSpriteAnimation;

/// Advances at most one frame per update: the time past a frame change is dropped, so a slow
/// update rate slows the animation down. Playing, stopping and updating allocate nothing.
class HXSpriteAnimate {
 public:
  /// Copies the frames and settings and shows frame 0 on the renderer at once (renderer may be
  /// null: nothing is shown).
  HXSpriteAnimate(engine::SpriteRenderer* renderer, const HXSpriteAnimation& animation);
  /// The same on a UI image, whose override sprite shows the frames.
  HXSpriteAnimate(engine::Image* image, const HXSpriteAnimation& animation);
  /// Starts over as if just made for this renderer or image (either may be null), stopped at
  /// frame 0. Reusing a state of the same animation allocates nothing.
  void Reset(engine::SpriteRenderer* renderer, engine::Image* image, const HXSpriteAnimation& animation);

  /// Remembers ignoreTimeScale; with restartAnim goes back to frame 0 and shows it; starts
  /// playing (with time 0) unless already playing.
  void PlayAnim(bool restartAnim, bool ignoreTimeScale);
  /// Stops; the shown frame stays.
  void StopAnim() { isPlaying = false; }
  bool IsPlaying() const { return isPlaying; }
  /// One frame step on game time (real time when ignoring the time scale).
  void UpdateAnim();

  /// The frame shown now.
  int frameIndex() const { return m_clock.frame; }
  int frameCount() const { return static_cast<int>(sprites.size()); }

  bool loop = false;
  /// Seconds; -1 for a looping animation.
  float animLength = -1.0f;

 private:
  void ShowFrame();

  engine::SpriteRenderer* m_spriteRenderer = nullptr;
  engine::Image* m_image = nullptr;
  std::vector<const engine::Sprite*> sprites;
  float m_framesPerSec = 30.0f;
  int m_loopResetIndex = 0;
  bool isPlaying = false;
  FlipBookClock m_clock{.frameTime = 1.0f / 30.0f};
  bool m_ignoreTimeScale = false;
};
