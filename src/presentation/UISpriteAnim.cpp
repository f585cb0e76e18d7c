/*
 * Steps through a list of sprites with a flip-book clock and shows them as the image's override
 * sprite. PlayAnim arms a run and Update carries it on until the wanted number of passes is done.
 * The last frame then stays on the image, unless the object is switched off.
 */
#include "presentation/UISpriteAnim.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"

void UISpriteAnim::Deserialize(const engine::Fields& fields) {
  fields.GetPositive("framesPerSecond", framesPerSecond, "using 60");
  fields.Get("loopCount", loopCount);
  std::vector<std::string> names;
  if (fields.Get("animationImages", names))
    for (const std::string& n : names) animationImages.push_back(engine::Sprites::Get(n));
}

void UISpriteAnim::Awake() {
  m_image = GetComponent<engine::Image>();
  // The header's default of 60 is repeated here because the public field can also be set from
  // code, and the division needs a positive rate.
  m_clock.frameTime = 1.0f / (framesPerSecond > 0.0f ? framesPerSecond : 60.0f);
}

void UISpriteAnim::Show(int frame) {
  if (m_image && frame >= 0 && frame < static_cast<int>(animationImages.size()))
    m_image->SetOverrideSprite(animationImages[static_cast<size_t>(frame)]);
}

void UISpriteAnim::PlayAnim(bool deactivateOnFinish) {
  Show(0);
  m_clock.Restart();
  m_currentLoopCount = 0;
  m_deactivateOnFinish = deactivateOnFinish;
  m_active = true;
}

void UISpriteAnim::Update() {
  if (!m_active) return;
  const int count = static_cast<int>(animationImages.size());
  // An empty list finishes on the first update, so an object that was to be switched off at the
  // end still is.
  bool finished = count == 0;
  if (!finished && m_clock.Tick(engine::Time::unscaledDeltaTime) && m_clock.frame >= count) {
    ++m_currentLoopCount;
    // Counts completed passes: with loopCount 2 the first pass rewinds to frame 0 and the second
    // stops. A loopCount of 0 or less still plays one pass.
    if (m_currentLoopCount < loopCount) {
      m_clock.frame = 0;
    } else {
      // Brings the clock back from one past the end to a frame that exists.
      m_clock.frame = count - 1;
      finished = true;
    }
  }
  if (m_clock.Changed()) Show(m_clock.frame);
  if (finished) {
    m_active = false;
    if (m_deactivateOnFinish) gameObject().SetActive(false);
  }
}
