// Sizes the orthographic camera from the screen height so the pixel art shows at a whole-number
// scale on screens taller than 540 pixels, and fills the height exactly on smaller ones.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneRef.h"
#include "engine/ui/Canvas.h"

namespace engine {
class Camera;
}  // namespace engine

/// On the camera's object, run once at creation. Template fields: "backgroundHeight" (pixels
/// of the art at scale 1), "backgroundWidth" (kept, unused), "pixelsPerUnit", "canvasScaler"
/// (scene path of a canvas whose scale factor follows the art's scale; optional).
class CameraOrthoSetter : public engine::Component {
 public:
  int backgroundHeight = 240;
  int backgroundWidth = 400;
  float pixelsPerUnit = 100.0f;
  engine::SceneRef<engine::Canvas> canvasScaler{
      this, "canvasScaler", {}, engine::RefNeed::Optional, engine::RefFrom::Scene};

  void Deserialize(const engine::Fields& fields) override;
  void Awake() override;

  /// Applies the rule for a screen height and aspect (width ÷ height); returns the scale.
  float Apply(int screenHeight, float aspect);
  /// The art's scale chosen by the last Apply.
  float scale() const { return m_scale; }

 private:
  float m_scale = 1.0f;
};
