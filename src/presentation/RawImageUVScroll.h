// Scrolls a UI raw image's texture endlessly, on real time so it moves in a frozen game too.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RawImage;
}

/// Template field "uvAnimationRate" [x, y]: texture offsets per second. The raw image is the
/// one on the same object unless `rawImage` is set. The x offset grows without bound; y wraps.
class RawImageUVScroll : public engine::Component {
 public:
  engine::RawImage* rawImage = nullptr;
  engine::Vec2 uvAnimationRate{1.0f, 0.0f};
  engine::Vec2 uvOffset{0.0f, 0.0f};

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void LateUpdate() override;
};
