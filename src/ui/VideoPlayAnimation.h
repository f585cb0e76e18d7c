// The animated "watch a video" control of a locked mission slot: it cycles its frames on real
// time while a rewarded video can be shown, and shows a locked picture when none can.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Image.h"
#include "presentation/FlipBookClock.h"

namespace engine {
class Button;
}  // namespace engine

/// Template fields: "animationImages" (sprite names), "framesPerSecond" (15), "lockedImage"
/// (sprite name), "buttonImage" and "videoAnimation" (paths below this object; optional). The
/// control and the image default to the ones on this object.
class VideoPlayAnimation : public engine::Component {
 public:
  float framesPerSecond = 15.0f;
  std::vector<std::string> animationImages;
  std::string lockedImage;

  void Deserialize(const engine::Fields& fields) override;
  void Start() override;
  void Update() override;

  void SetAvailable(bool available);
  bool videoAvailable() const { return m_videoAvailable; }
  int currentFrame() const { return m_clock.frame; }

 private:
  void ShowFrame(int frame);

  engine::SceneRef<engine::Image> m_buttonImage{this, "buttonImage"};
  engine::Button* m_button = nullptr;
  engine::SceneRef<VideoPlayAnimation> m_videoAnimation{this, "videoAnimation", "", engine::RefNeed::Optional};
  FlipBookClock m_clock;
  bool m_videoAvailable = true;
};
