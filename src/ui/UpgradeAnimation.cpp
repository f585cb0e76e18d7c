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
  float fps = framesPerSecond;
  if (fields.Get("framesPerSecond", fps)) {
    if (fps > 0.0f)
      framesPerSecond = fps;
    else
      fields.Error("framesPerSecond", "must be above 0; using 15");
  }
}

void UpgradeAnimation::Start() {
  Show(0);
  currentFrame = 0;
  lastFrame = 0;
  updateTime = 1.0f / framesPerSecond;
}

void UpgradeAnimation::Show(int frame) {
  if (image && frame >= 0 && frame < static_cast<int>(animationImages.size()))
    image->SetSprite(animationImages[static_cast<size_t>(frame)]);
}

void UpgradeAnimation::PlayAnimation(OnFinish onFinishEvent) {
  onFinish.Clear();
  if (onFinishEvent) onFinish.Add(std::move(onFinishEvent));
  Show(0);
  currentFrame = 0;
  lastFrame = 0;
  currentTime = 0.0f;
  isPlaying = true;
  updateTime = 1.0f / framesPerSecond;
}

void UpgradeAnimation::Update() {
  if (!isPlaying) return;
  currentTime += engine::Time::unscaledDeltaTime;
  if (currentTime >= updateTime) {
    currentTime = 0.0f;
    ++currentFrame;
  }
  const int last = static_cast<int>(animationImages.size()) - 1;
  if (currentFrame > last) {
    isPlaying = false;
    currentFrame = last < 0 ? 0 : last;
    if (!onFinish.empty()) {
      onFinish.Invoke();
      gameObject().SetActive(false);
    }
  }
  if (currentFrame != lastFrame) {
    Show(currentFrame);
    lastFrame = currentFrame;
  }
}
