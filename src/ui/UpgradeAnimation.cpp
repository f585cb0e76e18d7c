/*
 * Plays a list of sprites once on an image and, if a finish callback was given, runs it and
 * deactivates its own object. PlayAnimation resets the clock and sets isPlaying; from then on
 * Update ticks the clock with unscaled time and passes each changed frame to Show.
 */
#include "ui/UpgradeAnimation.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"

void UpgradeAnimation::Deserialize(const engine::Fields& fields) {
  std::vector<std::string> names;
  if (fields.Get("animationImages", names))
    for (const std::string& n : names) animationImages.push_back(engine::Sprites::Get(n));
  fields.GetPositive("framesPerSecond", framesPerSecond, "using 15");
}

void UpgradeAnimation::Start() {
  Show(0);
  m_clock.Restart();
  m_clock.frameTime = 1.0f / framesPerSecond;
}

void UpgradeAnimation::Show(int frame) {
  if (image && frame >= 0 && frame < static_cast<int>(animationImages.size()))
    image->SetSprite(animationImages[static_cast<size_t>(frame)]);
}

void UpgradeAnimation::PlayAnimation(OnFinish onFinishEvent) {
  onFinish.Clear();
  if (onFinishEvent) onFinish.Add(std::move(onFinishEvent));
  Show(0);
  m_clock.Restart();
  isPlaying = true;
  m_clock.frameTime = 1.0f / framesPerSecond;
}

void UpgradeAnimation::Update() {
  if (!isPlaying) return;
  m_clock.Tick(engine::Time::unscaledDeltaTime);
  const int last = static_cast<int>(animationImages.size()) - 1;
  // With 5 images last is 4, so the run ends when the clock reaches frame 5 and the last image
  // gets its full time. Without images last is -1, so frame 0 already ends the run.
  if (m_clock.frame > last) {
    isPlaying = false;
    m_clock.frame = last < 0 ? 0 : last;
    if (!onFinish.empty()) {
      onFinish.Invoke();
      gameObject().SetActive(false);
    }
  }
  if (m_clock.Changed()) Show(m_clock.frame);
}
