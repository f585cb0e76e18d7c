#include "presentation/UISpriteAnim.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"

void UISpriteAnim::Deserialize(const engine::Fields& fields) {
  float fps = framesPerSecond;
  if (fields.Get("framesPerSecond", fps)) {
    if (fps > 0.0f)
      framesPerSecond = fps;
    else
      fields.Error("framesPerSecond", "must be above 0; using 60");
  }
  fields.Get("loopCount", loopCount);
  std::vector<std::string> names;
  if (fields.Get("animationImages", names))
    for (const std::string& n : names) animationImages.push_back(engine::Sprites::Get(n));
}

void UISpriteAnim::Awake() {
  m_image = GetComponent<engine::Image>();
  updateTime = 1.0f / (framesPerSecond > 0.0f ? framesPerSecond : 60.0f);
}

void UISpriteAnim::Show(int frame) {
  if (m_image && frame >= 0 && frame < static_cast<int>(animationImages.size()))
    m_image->SetOverrideSprite(animationImages[static_cast<size_t>(frame)]);
}

void UISpriteAnim::PlayAnim(bool deactivateOnFinish) {
  Show(0);
  currentFrame = 0;
  lastFrame = 0;
  currentTime = 0.0f;
  m_currentLoopCount = 0;
  m_deactivateOnFinish = deactivateOnFinish;
  m_active = true;
}

void UISpriteAnim::Update() {
  if (!m_active) return;
  const int count = static_cast<int>(animationImages.size());
  bool finished = count == 0;
  currentTime += engine::Time::unscaledDeltaTime;
  if (!finished && currentTime >= updateTime) {
    currentTime = 0.0f;
    ++currentFrame;
    if (currentFrame >= count) {
      ++m_currentLoopCount;
      if (m_currentLoopCount < loopCount) {
        currentFrame = 0;
      } else {
        currentFrame = count - 1;
        finished = true;
      }
    }
  }
  if (currentFrame != lastFrame) {
    Show(currentFrame);
    lastFrame = currentFrame;
  }
  if (finished) {
    m_active = false;
    if (m_deactivateOnFinish) gameObject().SetActive(false);
  }
}
