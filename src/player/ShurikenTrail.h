// One fading piece of a seeking shuriken's trail: shrinks and fades out in 0.2 s, then goes back
// to the pool.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

/// Template field: "scaleSpeed" (per second, default 5).
class ShurikenTrail : public engine::Component {
 public:
  engine::Transform* m_thisTransform = nullptr;
  engine::SpriteRenderer* m_spriteRenderer = nullptr;
  bool animate = false;
  float scaleTime = 0.0f;
  float scaleSpeed = 5.0f;
  engine::Color transparentColor{1.0f, 1.0f, 1.0f, 0.0f};

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Update() override;
  /// Shows `sprite` ("ATLAS/SPRITE") at full size and opaque, and starts fading.
  void StartTrail(std::string_view sprite);
};
