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
/// and "shadowOffset" [x, y] (canvas units; no shadow while its alpha is 0), "bestFit" (shrink
/// the font from "fontSize" down to "minFontSize", canvas units, default 10, until the text fits
/// its rectangle: every line within the width and the height, no word of a wrapped text broken).
/// The picture of the string is made when the text, font, pixel size or wrap width changes and
/// reused otherwise; colour changes cost nothing. Best fit measures again only when the text,
/// the font, the sizes or the rectangle change.
class Text : public Graphic {
 public:
  void Deserialize(const Fields& fields) override;
  void Draw(RenderDevice& device, const UIFrame& frame) override;

  const std::string& text() const { return m_text; }
  /// A kept string is copied into the label's own room (no new string once it is long
  /// enough); a temporary is taken over.
  void SetText(const std::string& text) { m_text = text; }
  void SetText(std::string&& text) { m_text = std::move(text); }
  int fontSize() const { return m_fontSize; }
  void SetFontSize(int size) { m_fontSize = size > 0 ? size : 1; }
  const std::string& font() const { return m_font; }
  void SetFont(std::string font) { m_font = std::move(font); }
  TextAnchor alignment() const { return m_alignment; }
  void SetAlignment(TextAnchor a) { m_alignment = a; }
  bool wrap() const { return m_wrap; }
  void SetWrap(bool on) { m_wrap = on; }
  bool bestFit() const { return m_bestFit; }
  void SetBestFit(bool on) { m_bestFit = on; }
  int minFontSize() const { return m_minFontSize; }
  void SetMinFontSize(int size) { m_minFontSize = size > 0 ? size : 1; }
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
  /// Whether the text as last drawn ran past its rectangle: wider or taller than it, or, when
  /// wrapped, with a word wider than it (broken inside the word). False for a rectangle narrower
  /// than one glyph (a label not laid out) and for an empty text.
  bool overflows() const { return m_overflows; }
  /// Whether the text as last drawn was wrapped with a word wider than its rectangle, so that
  /// the word was broken across lines (one kind of overflowing).
  bool breaksWord() const { return m_breaksWord; }
  /// The font's pixel size as last drawn (after best fit); 0 before the first draw.
  int drawnPixelSize() const { return m_builtSize; }
  /// Where the string was last drawn, screen pixels with the origin at the bottom-left: the
  /// picture of the string, narrowed to the line's own width when a wrapped text fits on one
  /// line; zero-sized when the last draw showed nothing (empty, invisible, no font).
  Rect drawnRect() const { return m_drawnRect; }
  /// The picture of the string as last drawn (white glyphs whose alpha is the ink) and where
  /// it went (screen pixels, bottom-left origin, one picture pixel to a screen pixel), so a
  /// check can tell the letters' pixels in a captured frame; null when the last draw showed
  /// nothing.
  const Texture* drawnPicture() const { return m_drawnRect.w > 0.0f ? m_picture.get() : nullptr; }
  Rect pictureRect() const { return m_pictureRect; }
  /// The outline's width in screen pixels as last drawn; 0 without one.
  int drawnOutlinePixels() const { return m_outlinePicture ? m_builtOutline : 0; }

 private:
  bool Rebuild(int pixelSize, int wrapWidth, int outlinePx);
  int FittedPixelSize(int maxPx, int minPx, const Rect& rect);

  std::string m_text;
  std::string m_font{"DejaVuSans"};
  int m_fontSize = 14;
  TextAnchor m_alignment = TextAnchor::UpperLeft;
  bool m_wrap = true;
  bool m_bestFit = false;
  int m_minFontSize = 10;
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
  int m_builtWidestWord = 0;  // pixels; 0 unless wrapped
  int m_builtInkWidth = -1;   // pixels of a wrapped one-line text; -1: the picture's width
  int m_rebuilds = 0;
  bool m_overflows = false;
  bool m_breaksWord = false;
  Rect m_drawnRect{};
  Rect m_pictureRect{};

  // What the last best fit was measured for, and its answer.
  std::string m_fitText;
  std::string m_fitFont;
  int m_fitMaxPx = 0, m_fitMinPx = 0, m_fitW = -1, m_fitH = -1, m_fitPx = 0;
  bool m_fitWrap = false;
};

}  // namespace engine
