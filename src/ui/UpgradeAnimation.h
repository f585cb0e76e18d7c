// The short flip-book played over a newly bought upgrade bar, on real time, once per purchase.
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

/// Template fields: "image" (path below this object to the image's object; this object's image
/// when empty), "animationImages" (sprite names), "framesPerSecond" (default 15).
/// When the last frame has been passed the finish callbacks run and the object is deactivated.
class UpgradeAnimation : public engine::Component {
 public:
  using OnFinish = std::function<void()>;

  engine::SceneRef<engine::Image> image{this, "image"};
  std::vector<const engine::Sprite*> animationImages;
  float framesPerSecond = 15.0f;
  bool isPlaying = false;
  /// The finish event. PlayAnimation replaces whatever was added with its one callback.
  engine::Listeners<> onFinish;

  void Deserialize(const engine::Fields& fields) override;
  void Start() override;
  void Update() override;

  /// Shows the first image and plays from it; `onFinishEvent` becomes the only finish callback.
  void PlayAnimation(OnFinish onFinishEvent);
  /// The frame shown (the last one once the run is over).
  int frame() const { return m_clock.frame; }

 private:
  void Show(int frame);
  FlipBookClock m_clock;
};
