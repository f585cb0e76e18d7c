// The root of a UI tree drawn over the world: its scale factor and its place among canvases.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIFrame.h"

namespace engine {

class RenderDevice;
class Graphic;
class Transform;

/// Template fields: "referenceResolution" [w, h], "scaleMode" ("ConstantPixelSize" or
/// "ScaleWithScreenHeight": scale = screen height ÷ reference height, or screen width ÷
/// "minWidth" where that is smaller, so a window narrower than the layouts were made for shows
/// them whole, smaller, instead of cutting their sides), "scaleFactor"
/// (ConstantPixelSize; CameraOrthoSetter sets it), "sortingOrder" (higher draws later, on
/// top; ties in creation order). A root canvas spans the whole screen.
class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenHeight };

  Canvas();
  ~Canvas() override;

  void Deserialize(const Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Screen pixels per canvas unit.
  float scaleFactor() const;
  /// Sets a constant scale factor (values <= 0 are refused).
  void SetScaleFactor(float factor);
  ScaleMode scaleMode() const { return m_scaleMode; }
  void SetScaleMode(ScaleMode mode) { m_scaleMode = mode; }
  Vec2 referenceResolution() const { return m_referenceResolution; }
  void SetReferenceResolution(Vec2 r) { m_referenceResolution = r; }
  int sortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }

  /// No canvas above this one; only root canvases are drawn by the Renderer (a nested canvas
  /// is drawn as part of its parent's tree).
  bool isRootCanvas() const;
  /// The screen with this canvas's scale factor.
  UIFrame rootFrame() const;

  /// Draws the tree: parents before children, siblings in order (later on top).
  void Draw(RenderDevice& device);
  /// The top-most active raycast-target graphic under a screen point, or nullptr.
  Graphic* Raycast(Vec2 screenPoint) const;

  static const std::vector<Canvas*>& enabledCanvases();
  /// Drawing order of root canvases.
  static bool DrawsBefore(const Canvas* a, const Canvas* b);

 private:
  void Unlist();
  void DrawNode(Transform& node, const UIFrame& parent, RenderDevice& device);
  Graphic* RaycastNode(const Transform& node, const UIFrame& parent, Vec2 p) const;

  float m_scaleFactor = 1.0f;
  float m_minWidth = 0.0f;  // canvas units; 0: the height alone decides
  ScaleMode m_scaleMode = ScaleMode::ConstantPixelSize;
  Vec2 m_referenceResolution{400.0f, 240.0f};
  int m_sortingOrder = 0;
  std::uint64_t m_sequence;
  bool m_listed = false;
};

}  // namespace engine
