// Base of every visible UI element: its colour and whether it catches touches.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIFrame.h"

namespace engine {

class RenderDevice;

/// Template fields: "color" (tint with alpha), "raycastTarget" (catches touches; default true).
/// Drawn by its Canvas with the frame of its node.
class Graphic : public Component {
 public:
  void Deserialize(const Fields& fields) override;

  Color color() const { return m_color; }
  void SetColor(Color c) { m_color = c; }
  bool raycastTarget() const { return m_raycastTarget; }
  void SetRaycastTarget(bool on) { m_raycastTarget = on; }
  /// A multiplier a Button applies for its pressed and disabled looks.
  Color tint() const { return m_tint; }
  void SetTint(Color c) { m_tint = c; }
  /// color × tint, what is drawn.
  Color drawColor() const;

  /// Called by the Canvas on active objects while the component is enabled.
  virtual void Draw(RenderDevice& device, const UIFrame& frame) = 0;

 private:
  Color m_color = Color::White();
  Color m_tint = Color::White();
  bool m_raycastTarget = true;
};

}  // namespace engine
