/*
 * Steps through an animation's frames and puts the current one on a sprite renderer or UI image.
 * Both constructors go through Reset, which copies the data and leaves playback stopped; PlayAnim
 * starts it and UpdateAnim, called once per update, moves it on through the shared clock.
 */
#include "presentation/HXSpriteAnimate.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "presentation/HXSpriteAnimation.h"

HXSpriteAnimate::HXSpriteAnimate(engine::SpriteRenderer* renderer, const HXSpriteAnimation& animation) {
  Reset(renderer, nullptr, animation);
}

HXSpriteAnimate::HXSpriteAnimate(engine::Image* image, const HXSpriteAnimation& animation) {
  Reset(nullptr, image, animation);
}

void HXSpriteAnimate::Reset(engine::SpriteRenderer* renderer, engine::Image* image,
                            const HXSpriteAnimation& animation) {
  loop = animation.loop;
  m_spriteRenderer = renderer;
  m_image = image;
  // Assigned, not rebuilt: the frames of the same animation fit the space they had.
  sprites.assign(animation.sprites.begin(), animation.sprites.end());
  // A rate of zero or below falls back to 30, which keeps the division on the next line valid.
  m_framesPerSec = animation.framesPerSec > 0.0f ? animation.framesPerSec : 30.0f;
  m_clock.frameTime = 1.0f / m_framesPerSec;
  m_loopResetIndex = animation.loopResetIndex;
  isPlaying = false;
  m_clock.frame = 0;
  m_clock.elapsed = 0.0f;
  m_ignoreTimeScale = false;
  // For example, 12 frames at 24 per second last 0.5 seconds.
  animLength = loop ? -1.0f : m_clock.frameTime * static_cast<float>(sprites.size());
  ShowFrame();
}

void HXSpriteAnimate::ShowFrame() {
  // Animations without frames cannot be loaded; one built in code shows nothing.
  if (m_clock.frame < 0 || m_clock.frame >= static_cast<int>(sprites.size())) return;
  const engine::Sprite* frame = sprites[static_cast<size_t>(m_clock.frame)];
  if (m_spriteRenderer) m_spriteRenderer->SetSprite(frame);
  if (m_image) m_image->SetOverrideSprite(frame);
}

void HXSpriteAnimate::PlayAnim(bool restartAnim, bool ignoreTimeScale) {
  m_ignoreTimeScale = ignoreTimeScale;
  if (restartAnim) {
    m_clock.frame = 0;
    m_clock.elapsed = 0.0f;
    ShowFrame();
  }
  // Without a restart, an animation already playing keeps its frame and elapsed time, and only the
  // choice of clock changes.
  if (!isPlaying) {
    isPlaying = true;
    m_clock.elapsed = 0.0f;
  }
}

void HXSpriteAnimate::UpdateAnim() {
  if (!isPlaying) return;
  if (!m_clock.Tick(m_ignoreTimeScale ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime)) return;
  const int count = static_cast<int>(sprites.size());
  if (m_clock.frame >= count) {
    if (loop) {
      // With 6 frames and a reset index of 2 the order is 0 to 5, then 2 to 5 again and again.
      m_clock.frame = m_loopResetIndex < count ? m_loopResetIndex : 0;
    } else {
      isPlaying = false;
      // The last picture has had its full time and is still shown, so the index only steps back
      // into range.
      m_clock.frame = count > 0 ? count - 1 : 0;
      return;
    }
  }
  ShowFrame();
}
