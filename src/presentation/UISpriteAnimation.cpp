/*
 * Plays a list of sprites on a UI image with a flip-book clock. Start only prepares the clock and
 * shows the first frame; nothing moves until Play. A looping run rewinds at the end, while a
 * single run stops on its last frame and raises OnAnimationFinished.
 */
#include "presentation/UISpriteAnimation.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"

void UISpriteAnimation::Deserialize(const engine::Fields& fields) {
  std::vector<std::string> names;
  if (fields.Get("animationImages", names))
    for (const std::string& n : names) animationImages.push_back(engine::Sprites::Get(n));
  fields.GetPositive("framesPerSecond", framesPerSecond, "using 15");
  fields.Get("loop", loop);
}

void UISpriteAnimation::Start() {
  m_clock.frameTime = 1.0f / (framesPerSecond > 0.0f ? framesPerSecond : 15.0f);
  // isPlaying is left as it is, so a Play made before Start still runs, from frame 0.
  Show(0);
  m_clock.Restart();
}

void UISpriteAnimation::Show(int frame) {
  if (animImage && frame >= 0 && frame < static_cast<int>(animationImages.size()))
    animImage->SetSprite(animationImages[static_cast<size_t>(frame)]);
}

void UISpriteAnimation::Play() {
  Show(0);
  m_clock.Restart();
  isPlaying = true;
}

void UISpriteAnimation::Update() {
  if (!isPlaying) return;
  if (m_clock.Tick(engine::Time::unscaledDeltaTime) && m_clock.frame >= static_cast<int>(animationImages.size())) {
    if (loop) {
      m_clock.frame = 0;
    } else {
      // Cleared before the listeners run, so one that calls Play again is not undone. The return
      // then skips Show, as the clock of a finished run stands past the last frame.
      isPlaying = false;
      OnAnimationFinished.Invoke();
      return;
    }
  }
  if (m_clock.Changed()) Show(m_clock.frame);
}
