// A UI text label drawn with a TrueType font, aligned and wrapped in its rectangle.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// Template fields (besides Graphic's): "text", "font" (default DejaVuSans), "fontSize" (canvas
/// units), "alignment" (UpperLeft ... LowerRight), "wrap" (break lines to fit the width;
/// default true), "outlineColor" and "outlineWidth" (canvas units, 0 = none), "shadowColor"
/// and "shadowOffset" [x, y] (canvas units; no shadow while its alpha is 0).
/// The picture of the string is made when the text, font, pixel size or wrap width changes and
/// reused otherwise; colour changes cost nothing.
class Text : public Graphic {
 public:
  void Deserialize(const Fields& fields) override;
  void Draw(RenderDevice& device, const UIFrame& frame) override;

  const std::string& text() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); }
  int fontSize() const { return m_fontSize; }
  void SetFontSize(int size) { m_fontSize = size > 0 ? size : 1; }
  const std::string& font() const { return m_font; }
  void SetFont(std::string font) { m_font = std::move(font); }
  TextAnchor alignment() const { return m_alignment; }
  void SetAlignment(TextAnchor a) { m_alignment = a; }
  bool wrap() const { return m_wrap; }
  void SetWrap(bool on) { m_wrap = on; }
  void SetOutline(Color color, float width) {
    m_outlineColor = color;
    m_outlineWidth = width;
  }
  void SetShadow(Color color, Vec2 offset) {
    m_shadowColor = color;
    m_shadowOffset = offset;
  }

  /// How often the string's picture was made (tests and the benchmark check the cache).
  int rebuildCount() const { return m_rebuilds; }

 private:
  bool Rebuild(int pixelSize, int wrapWidth, int outlinePx);

  std::string m_text;
  std::string m_font{"DejaVuSans"};
  int m_fontSize = 14;
  TextAnchor m_alignment = TextAnchor::UpperLeft;
  bool m_wrap = true;
  Color m_outlineColor = Color::Black();
  float m_outlineWidth = 0.0f;
  Color m_shadowColor = Color::Clear();
  Vec2 m_shadowOffset{1.0f, -1.0f};

  // What the cached pictures were made from.
  std::string m_builtText;
  std::string m_builtFont;
  int m_builtSize = 0;
  int m_builtWrap = -1;
  int m_builtOutline = 0;
  TextAnchor m_builtAlignment = TextAnchor::UpperLeft;
  std::unique_ptr<Texture> m_picture;
  std::unique_ptr<Texture> m_outlinePicture;
  int m_rebuilds = 0;
};

}  // namespace engine
