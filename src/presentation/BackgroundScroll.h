// Scrolls a parallax layer made of three copies of one piece sideways against the camera's
// motion, wrapping pieces round so the strip never ends.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneRef.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

/// On a backdrop layer under the camera. Template fields: "backgroundPiece" (paths of the three
/// piece children, all starting at the same place; with one missing the layer does not scroll), "moveSpeed" (pieces
/// move by camera movement × frame time × moveSpeed each frame; negative values move them against the camera),
/// "minCameraDelta" (a floor for the camera movement per frame; 0 or less: none),
/// "overlapAmount" (world units neighbouring pieces overlap). The camera is the main camera
/// unless `cameraTransform` is set.
class BackgroundScroll : public engine::Component {
 public:
  /// The three pieces: from the template at creation, or set by code before it.
  std::vector<engine::SpriteRenderer*> backgroundPiece;

  BackgroundScroll();
  engine::Transform* cameraTransform = nullptr;
  float moveSpeed = 0.0f;
  float minCameraDelta = -1.0f;
  float overlapAmount = 0.01f;

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;
  void Update() override;

  float backgroundWidth() const { return m_backgroundWidth; }
  float minXDistance() const { return m_minXDistance; }
  const std::vector<engine::Transform*>& spriteTransform() const { return m_spriteTransform; }

 private:
  engine::Transform* CameraTransform() const;

  engine::SceneRefList<engine::SpriteRenderer> m_pieceRefs;
  std::vector<engine::Transform*> m_spriteTransform;
  float m_backgroundWidth = 0.0f;
  float m_minXDistance = 0.0f;
  engine::Vec2 lastCameraPos;
};
