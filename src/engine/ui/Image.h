// A UI picture: a sprite (or a plain colour) drawn in its rectangle, whole or partly filled.
#pragma once

#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Template fields (besides Graphic's): "sprite", "imageType" ("Simple", "Filled"; not "type", which names the
/// component), "fillMethod"
/// ("Horizontal", "Vertical", "Radial360"), "fillOrigin" (Horizontal: 0 left, 1 right;
/// Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1 right, 2 top, 3 left), "fillClockwise",
/// "fillAmount" (0..1), "preserveAspect". With no sprite the rectangle is filled with the colour.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  void Deserialize(const Fields& fields) override;
  void Draw(RenderDevice& device, const UIFrame& frame) override;

  const Sprite* sprite() const { return m_sprite; }
  void SetSprite(const Sprite* s) { m_sprite = s; }
  void SetSprite(std::string_view name);
  /// Shown instead of sprite while set (animations flip this one).
  const Sprite* overrideSprite() const { return m_overrideSprite; }
  void SetOverrideSprite(const Sprite* s) { m_overrideSprite = s; }
  /// overrideSprite when set, else sprite.
  const Sprite* activeSprite() const { return m_overrideSprite ? m_overrideSprite : m_sprite; }

  Type type() const { return m_type; }
  void SetType(Type t) { m_type = t; }
  FillMethod fillMethod() const { return m_fillMethod; }
  void SetFillMethod(FillMethod m) { m_fillMethod = m; }
  int fillOrigin() const { return m_fillOrigin; }
  void SetFillOrigin(int origin) { m_fillOrigin = origin; }
  bool fillClockwise() const { return m_fillClockwise; }
  void SetFillClockwise(bool cw) { m_fillClockwise = cw; }
  /// Clamped to 0..1.
  float fillAmount() const { return m_fillAmount; }
  void SetFillAmount(float amount);
  bool preserveAspect() const { return m_preserveAspect; }
  void SetPreserveAspect(bool on) { m_preserveAspect = on; }

  /// Sizes the RectTransform to the active sprite's pixel size (at 100 pixels per unit, the
  /// canvas's reference); nothing without a sprite or a RectTransform.
  void SetNativeSize();

  /// The part of frame the picture covers: frame.rect, or the sprite's aspect fitted and
  /// centred in it with preserveAspect.
  Rect DrawRect(const UIFrame& frame) const;

 private:
  void DrawRadial(RenderDevice& device, const Rect& dst, const Sprite* s);

  const Sprite* m_sprite = nullptr;
  const Sprite* m_overrideSprite = nullptr;
  Type m_type = Type::Simple;
  FillMethod m_fillMethod = FillMethod::Horizontal;
  int m_fillOrigin = 0;
  bool m_fillClockwise = true;
  float m_fillAmount = 1.0f;
  bool m_preserveAspect = false;
};

}  // namespace engine
