#include "presentation/UISpriteAnimation.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"

void UISpriteAnimation::Deserialize(const engine::Fields& fields) {
  fields.Get("animImage", m_animImagePath);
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
  fields.Get("loop", loop);
}

void UISpriteAnimation::Awake() {
  if (animImage) return;
  if (m_animImagePath.empty()) {
    animImage = GetComponent<engine::Image>();
  } else if (engine::Transform* t = transform().Find(m_animImagePath)) {
    animImage = t->gameObject().GetComponent<engine::Image>();
  }
  if (!animImage)
    engine::Log::Errorf("{}: UISpriteAnimation finds no image '{}'; nothing is shown", gameObject().name(),
                        m_animImagePath);
}

void UISpriteAnimation::Start() {
  updateTime = 1.0f / (framesPerSecond > 0.0f ? framesPerSecond : 15.0f);
  Show(0);
  currentFrame = 0;
  lastFrame = 0;
}

void UISpriteAnimation::Show(int frame) {
  if (animImage && frame >= 0 && frame < static_cast<int>(animationImages.size()))
    animImage->SetSprite(animationImages[static_cast<size_t>(frame)]);
}

void UISpriteAnimation::Play() {
  Show(0);
  currentFrame = 0;
  lastFrame = 0;
  currentTime = 0.0f;
  isPlaying = true;
}

void UISpriteAnimation::Update() {
  if (!isPlaying) return;
  currentTime += engine::Time::unscaledDeltaTime;
  if (currentTime >= updateTime) {
    currentTime = 0.0f;
    ++currentFrame;
    if (currentFrame >= static_cast<int>(animationImages.size())) {
      if (loop) {
        currentFrame = 0;
      } else {
        isPlaying = false;
        OnAnimationFinished.Invoke();
        return;
      }
    }
  }
  if (currentFrame != lastFrame) {
    Show(currentFrame);
    lastFrame = currentFrame;
  }
}
