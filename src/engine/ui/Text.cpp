/*
 * Draws a string as a cached picture of white glyphs, tinted at draw time so that colours never
 * force a new one. Draw turns canvas units into pixels, lets FittedPixelSize shrink the font when
 * best fit is on, and calls Rebuild only if something that shapes the picture differs from the
 * m_built values. It then updates the overflow flags, places the picture in the frame and draws
 * shadow, outline and text.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Fonts.h"

namespace engine {
namespace {
// This aligns the lines with each other inside the picture, while Draw aligns the picture in the
// rectangle. AnchorX gives 0, 0.5 or 1, so the limits 0.25 and 0.75 separate the three cases
// without comparing floats for equality.
int WrappedAlign(TextAnchor a) {
  const float x = AnchorX(a);
  return x < 0.25f ? TTF_WRAPPED_ALIGN_LEFT : (x > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
}

std::unique_ptr<Texture> RenderString(TTF_Font* font, const std::string& text, int wrapWidth, TextAnchor align) {
  // The alignment is a setting of the font object, not of the render call, so it is set before
  // each render.
  TTF_SetFontWrappedAlign(font, WrappedAlign(align));
  const SDL_Color white{255, 255, 255, 255};
  // A wrap width of 0 makes SDL_ttf break lines only at newlines.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
  if (!s) return nullptr;
  return std::make_unique<Texture>(s, "text");
}

// Only ASCII spaces count. Bytes of a multi-byte UTF-8 character never match, so a word is not cut
// inside a character.
bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// The widest run of non-space characters, in pixels: what a wrapped text cannot break.
int WidestWord(TTF_Font* font, const std::string& text) {
  int widest = 0;
  for (size_t i = 0; i < text.size();) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    size_t j = i;
    while (j < text.size() && !IsSpace(text[j])) ++j;
    int w = 0, h = 0;
    // Trailing spaces leave j equal to i and measure nothing; a word that cannot be measured is
    // passed over.
    if (j > i && TTF_SizeUTF8(font, text.substr(i, j - i).c_str(), &w, &h) == 0) widest = std::max(widest, w);
    i = j;
  }
  return widest;
}

// A rectangle narrower than one glyph (a label sized by nothing yet) gets one line instead of a
// column of single letters.
int WrapWidthFor(bool wrap, const Rect& rect, int pixelSize) {
  // The width is cut to whole pixels: at pixel size 20, a rectangle 200.7 wide wraps at 200, while
  // one 19.9 wide becomes 19 and gives 0, no wrapping.
  const int rectWidth = static_cast<int>(rect.w);
  return wrap && rectWidth >= pixelSize ? rectWidth : 0;
}

// Half a pixel for the rectangle's rounding.
constexpr float kFitSlack = 0.5f;
}  // namespace

void Text::Deserialize(const Fields& fields) {
  Graphic::Deserialize(fields);
  fields.Get("text", m_text);
  fields.Get("font", m_font);
  fields.GetPositive("fontSize", m_fontSize, "keeping the default");
  GetTextAnchor(fields, "alignment", m_alignment);
  fields.Get("wrap", m_wrap);
  fields.Get("bestFit", m_bestFit);
  fields.GetPositive("minFontSize", m_minFontSize, "keeping the default");
  fields.Get("outlineColor", m_outlineColor);
  fields.Get("outlineWidth", m_outlineWidth);
  fields.Get("shadowColor", m_shadowColor);
  fields.Get("shadowOffset", m_shadowOffset);
}

// The inputs are recorded before anything can fail, so a missing font or a failed render is not
// tried again each frame but only after an input changes.
bool Text::Rebuild(int pixelSize, int wrapWidth, int outlinePx) {
  m_builtText = m_text;
  m_builtFont = m_font;
  m_builtSize = pixelSize;
  m_builtWrap = wrapWidth;
  m_builtOutline = outlinePx;
  m_builtAlignment = m_alignment;
  m_picture.reset();
  m_outlinePicture.reset();
  m_builtWidestWord = 0;
  if (m_text.empty()) return false;
  ++m_rebuilds;
  TTF_Font* font = Fonts::Get(m_font, pixelSize);
  if (!font) return false;
  m_picture = RenderString(font, m_text, wrapWidth, m_alignment);
  m_builtWidestWord = wrapWidth > 0 ? WidestWord(font, m_text) : 0;
  // A wrapped picture may be as wide as the wrap width; a text that fits on one line inks only
  // its own width of it.
  m_builtInkWidth = -1;
  int lineW = 0, lineH = 0;
  if (wrapWidth > 0 && m_text.find('\n') == std::string::npos &&
      TTF_SizeUTF8(font, m_text.c_str(), &lineW, &lineH) == 0 && lineW <= wrapWidth)
    m_builtInkWidth = lineW;
  // The wrap width grows by the outline on both sides, so lines can break where the plain ones do:
  // 200 with an outline of 2 gives 204. Without the outlined font the text is drawn with no
  // outline.
  if (outlinePx > 0)
    if (TTF_Font* outlined = Fonts::Get(m_font, pixelSize, outlinePx))
      m_outlinePicture = RenderString(outlined, m_text, wrapWidth > 0 ? wrapWidth + 2 * outlinePx : 0, m_alignment);
  return m_picture != nullptr;
}

// The answer is kept for the rectangle's size in rounded pixels, so shifts of a fraction of a
// pixel seldom cause a new search, which renders the text once per size tried.
int Text::FittedPixelSize(int maxPx, int minPx, const Rect& rect) {
  const int w = static_cast<int>(std::lround(rect.w)), h = static_cast<int>(std::lround(rect.h));
  if (m_text == m_fitText && m_font == m_fitFont && maxPx == m_fitMaxPx && minPx == m_fitMinPx && w == m_fitW &&
      h == m_fitH && m_wrap == m_fitWrap)
    return m_fitPx;
  m_fitText = m_text;
  m_fitFont = m_font;
  m_fitMaxPx = maxPx;
  m_fitMinPx = minPx;
  m_fitW = w;
  m_fitH = h;
  m_fitWrap = m_wrap;
  // A font that cannot be opened or a render that fails counts as fitting, so the search does not
  // shrink the text because of an error.
  const auto fits = [&](int px) {
    TTF_Font* font = Fonts::Get(m_font, px);
    if (!font) return true;
    const int wrapWidth = WrapWidthFor(m_wrap, rect, px);
    TTF_SetFontWrappedAlign(font, WrappedAlign(m_alignment));
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, m_text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrapWidth));
    if (!s) return true;
    const bool inside = s->w <= rect.w + kFitSlack && s->h <= rect.h + kFitSlack;
    SDL_FreeSurface(s);
    // A word wider than the wrap width is broken to fit, so the picture's size alone would not
    // show it; the widest word is checked separately.
    return inside && (wrapWidth == 0 || WidestWord(font, m_text) <= rect.w + kFitSlack);
  };
  // A smaller size fits wherever a larger one does (narrower words wrap into no more lines), up
  // to the rounding of hinted glyph widths: the largest fitting size by halving.
  m_fitPx = minPx;
  // If no size fits, the answer stays minPx and the text may still overflow.
  if (fits(maxPx)) {
    m_fitPx = maxPx;
  } else {
    // With minPx 10, maxPx 20 and 15 the largest size that fits, the loop tries 14 (fits), 17 (too
    // big), 15 (fits) and 16 (too big), and ends with 15.
    for (int lo = minPx, hi = maxPx - 1; lo <= hi;) {
      const int mid = (lo + hi) / 2;
      if (fits(mid)) {
        m_fitPx = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  return m_fitPx;
}

void Text::Draw(RenderDevice& device, const UIFrame& frame) {
  const Color c = drawColor();
  // Cleared first, so that every early return below leaves a zero-sized rectangle and drawnPicture
  // gives null.
  m_drawnRect = {};
  // An empty text that still has a picture goes on, so that Rebuild drops the old picture.
  if (m_text.empty() && !m_picture) {
    m_overflows = m_breaksWord = false;
    return;
  }
  int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(m_fontSize) * frame.scale.y)));
  if (m_bestFit && !m_text.empty()) {
    // Taking the smaller font size keeps the lower limit from passing the upper one: fontSize 8
    // with minFontSize 10 uses 8 for both.
    const int minPx = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(std::min(m_minFontSize, m_fontSize)) * frame.scale.y)));
    pixelSize = FittedPixelSize(pixelSize, minPx, frame.rect);
  }
  const int wrapWidth = WrapWidthFor(m_wrap, frame.rect, pixelSize);
  // Scaled down on a small screen, an outline keeps up to two pixels of its width: one pixel
  // of edge no longer holds a light letter apart from a light ground.
  const int outlinePx = m_outlineWidth > 0.0f
                            ? std::max({1, std::min(2, static_cast<int>(std::lround(m_outlineWidth))),
                                        static_cast<int>(std::lround(m_outlineWidth * frame.scale.y))})
                            : 0;
  // m_builtWrap starts at -1, which WrapWidthFor never returns, so the first text always gets
  // built.
  if (m_text != m_builtText || m_font != m_builtFont || pixelSize != m_builtSize || wrapWidth != m_builtWrap ||
      outlinePx != m_builtOutline || m_alignment != m_builtAlignment)
    Rebuild(pixelSize, wrapWidth, outlinePx);
  const bool laidOut = m_picture && static_cast<int>(frame.rect.w) >= pixelSize;
  m_breaksWord = laidOut && static_cast<float>(m_builtWidestWord) > frame.rect.w + kFitSlack;
  m_overflows = laidOut && (static_cast<float>(m_picture->width()) > frame.rect.w + kFitSlack ||
                            static_cast<float>(m_picture->height()) > frame.rect.h + kFitSlack || m_breaksWord);
  // The flags are set before this return, so they stay current for a label that is fully
  // transparent.
  if (!m_picture || c.a <= 0.0f) return;

  const Rect& r = frame.rect;
  const float w = static_cast<float>(m_picture->width());
  const float h = static_cast<float>(m_picture->height());
  const float x = std::round(r.x + (r.w - w) * AnchorX(m_alignment));
  // y is the picture's bottom edge. For a rectangle at y 100 and 50 high with a picture 20 high,
  // upper gives 130, middle 115 and lower 100. Rounding puts picture pixels on whole screen
  // pixels.
  const float y = std::round(r.y + r.h - h - (r.h - h) * AnchorYFromTop(m_alignment));
  const Rect src{0, 0, w, h};
  const float ink = m_builtInkWidth >= 0 ? std::min(w, static_cast<float>(m_builtInkWidth)) : w;
  m_drawnRect = {std::round(x + (w - ink) * AnchorX(m_alignment)), y, ink, h};
  m_pictureRect = {x, y, w, h};
  // The shadow goes first and the text last, so each covers the one before. Shadow and outline
  // alpha are multiplied by the label's own, so all fade together.
  if (m_shadowColor.a > 0.0f) {
    const Color sc{m_shadowColor.r, m_shadowColor.g, m_shadowColor.b, m_shadowColor.a * c.a};
    device.Draw(*m_picture, src, {x + m_shadowOffset.x * frame.scale.x, y + m_shadowOffset.y * frame.scale.y, w, h},
                sc);
  }
  if (m_outlinePicture) {
    const float ow = static_cast<float>(m_outlinePicture->width());
    const float oh = static_cast<float>(m_outlinePicture->height());
    const float o = static_cast<float>(m_builtOutline);
    const Color oc{m_outlineColor.r, m_outlineColor.g, m_outlineColor.b, m_outlineColor.a * c.a};
    // The extra height is taken off the bottom so that the tops line up: with o 2, h 20 and oh 24,
    // the outline starts 2 pixels below y and ends 2 above the text's top.
    device.Draw(*m_outlinePicture, {0, 0, ow, oh}, {x - o, y - (oh - h) + o, ow, oh}, oc);
  }
  device.Draw(*m_picture, src, {x, y, w, h}, c);
}

}  // namespace engine
