/*
 * Stores pixels row by row in one vector and builds the shapes on two access rules: Get returns
 * transparent black outside the canvas, and Set and Blend ignore such positions. Shapes can
 * therefore hang over an edge without checks of their own. Filled shapes test pixel centres, at
 * +0.5, and go through Blend, so translucent colours mix with what is already there. Crop,
 * FlippedX, Rotated and Scaled leave the source alone and return a new image.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Rgba Rgba::WithAlpha(int alpha) const { return {r, g, b, static_cast<std::uint8_t>(std::clamp(alpha, 0, 255))}; }

Rgba Rgba::Mix(Rgba o, float t) const {
  // b - a is computed as int, so mixing downwards works: 200 towards 100 by 0.25 gives 175. Alpha
  // is mixed like the colours.
  auto m = [t](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * std::clamp(t, 0.0f, 1.0f)));
  };
  return {m(r, o.r), m(g, o.g), m(b, o.b), m(a, o.a)};
}

P2 Rotate(P2 p, P2 c, float deg) {
  float rad = deg * 3.14159265f / 180.0f;
  float s = std::sin(rad), co = std::cos(rad);
  P2 d = p - c;
  return {c.x + d.x * co - d.y * s, c.y + d.x * s + d.y * co};
}

// m_px is sized from the clamped members, which are declared and so initialised before it; a
// negative size gives an empty image.
Image::Image(int w, int h, Rgba fill) : m_w(std::max(w, 0)), m_h(std::max(h, 0)), m_px(m_w * m_h, fill) {}

void Image::Set(int x, int y, Rgba c) {
  if (Inside(x, y)) m_px[y * m_w + x] = c;
}

void Image::Blend(int x, int y, Rgba c) {
  if (!Inside(x, y) || c.a == 0) return;
  Rgba& d = m_px[y * m_w + x];
  // Over an empty pixel the colour is taken as it is, so its channels are not rounded. Past this
  // point both alphas are above zero, hence oa is too and can divide.
  if (c.a == 255 || d.a == 0) {
    d = c;
    return;
  }
  float sa = c.a / 255.0f, da = d.a / 255.0f;
  // Two layers of alpha 128 give 0.502 + 0.502 * 0.498 = 0.752, stored as 192.
  float oa = sa + da * (1 - sa);
  auto ch = [&](std::uint8_t s, std::uint8_t dd) {
    return static_cast<std::uint8_t>(std::lround((s * sa + dd * da * (1 - sa)) / oa));
  };
  d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), static_cast<std::uint8_t>(std::lround(oa * 255))};
}

void Image::FillRect(int x, int y, int w, int h, Rgba c) {
  for (int j = std::max(y, 0); j < std::min(y + h, m_h); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, m_w); ++i) Blend(i, j, c);
}

void Image::Disc(float cx, float cy, float r, Rgba c) { Ellipse(cx, cy, r, r, c); }

void Image::Ellipse(float cx, float cy, float rx, float ry, Rgba c) {
  if (rx <= 0 || ry <= 0) return;
  int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // A disc of radius 1 at (7, 7) covers the 2 x 2 block from (6, 6) to (7, 7), whose centres
      // are half a pixel off on both axes.
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) Blend(x, y, c);
    }
}

void Image::Capsule(P2 a, P2 b, float hw, Rgba c) {
  int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - hw)) - 1;
  int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + hw)) + 1;
  int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - hw)) - 1;
  int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + hw)) + 1;
  P2 d = b - a;
  float len2 = d.x * d.x + d.y * d.y;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      P2 p{x + 0.5f, y + 0.5f};
      // t is where the pixel projects onto the segment; clamping it to 0..1 makes the round ends.
      // When a equals b, t is 0 and the capsule becomes a disc.
      float t = len2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2 : 0;
      t = std::clamp(t, 0.0f, 1.0f);
      float ex = p.x - (a.x + d.x * t), ey = p.y - (a.y + d.y * t);
      if (ex * ex + ey * ey <= hw * hw) Blend(x, y, c);
    }
}

// Scanline fill: crossings of each row's centre line are sorted and filled in pairs. f may get
// coordinates outside the image, so a callback has to clip; Polygon leaves that to Blend.
void Image::ForPolygon(const std::vector<P2>& pts, const std::function<void(int, int)>& f) const {
  if (pts.size() < 3) return;
  float minY = pts[0].y, maxY = pts[0].y;
  for (const P2& p : pts) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  std::vector<float> xs;
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
    float sy = y + 0.5f;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      P2 a = pts[i], b = pts[(i + 1) % pts.size()];
      // One end of the test is strict, so a vertex lying on the scanline is not counted for both
      // edges of a passing outline. Horizontal edges fail it, which also keeps b.y - a.y from
      // being zero.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
        xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(xs[i] - 0.5f)); x + 0.5f <= xs[i + 1]; ++x) f(x, y);
  }
}

void Image::Polygon(const std::vector<P2>& pts, Rgba c) {
  ForPolygon(pts, [&](int x, int y) { Blend(x, y, c); });
}

void Image::Outline(Rgba c, bool diagonals) {
  // The ring is collected first and painted afterwards; otherwise new outline pixels would count
  // as solid and the ring would spread.
  std::vector<bool> ring(m_px.size(), false);
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x) {
      // Alpha above 40 counts as solid here. Fainter pixels next to it are overwritten by the
      // ring, and a shape touching the canvas edge gets no ring on that side.
      if (Get(x, y).a > 40) continue;
      bool near = Get(x - 1, y).a > 40 || Get(x + 1, y).a > 40 || Get(x, y - 1).a > 40 || Get(x, y + 1).a > 40;
      if (diagonals && !near)
        near = Get(x - 1, y - 1).a > 40 || Get(x + 1, y - 1).a > 40 || Get(x - 1, y + 1).a > 40 ||
               Get(x + 1, y + 1).a > 40;
      ring[y * m_w + x] = near;
    }
  for (int i = 0; i < m_w * m_h; ++i)
    if (ring[i]) m_px[i] = c;
}

void Image::RimShade(int dx, int dy, Rgba c) {
  Image copy = *this;
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x)
      if (copy.Get(x, y).a == 255 && copy.Get(x + dx, y + dy).a == 0) Blend(x, y, c);
}

void Image::Replace(Rgba from, Rgba to) {
  for (Rgba& p : m_px)
    if (p == from) p = to;
}

void Image::Blit(const Image& src, int x, int y) {
  for (int j = 0; j < src.h(); ++j)
    for (int i = 0; i < src.w(); ++i) Blend(x + i, y + j, src.Get(i, j));
}

Image Image::Crop(int x, int y, int w, int h) const {
  Image out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.Set(i, j, Get(x + i, y + j));
  return out;
}

Image Image::FlippedX() const {
  Image out(m_w, m_h);
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x) out.Set(m_w - 1 - x, y, Get(x, y));
  return out;
}

Image Image::Rotated(float deg) const {
  Image out(m_w, m_h);
  P2 c{m_w / 2.0f, m_h / 2.0f};
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x) {
      // Each target pixel is turned back to find its source, which leaves no holes. floor matters:
      // a plain cast would turn -0.3 into 0 and smear the edge pixel outwards.
      P2 s = Rotate({x + 0.5f, y + 0.5f}, c, -deg);
      out.Set(x, y, Get(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y))));
    }
  return out;
}

Image Image::Scaled(int f) const {
  Image out(m_w * f, m_h * f);
  for (int y = 0; y < out.h(); ++y)
    for (int x = 0; x < out.w(); ++x) out.Set(x, y, Get(x / f, y / f));
  return out;
}

void Image::OpaqueBounds(int& bx, int& by, int& bw, int& bh) const {
  // The bounds start inverted, so x1 still being -1 means that no pixel had any alpha.
  int x0 = m_w, y0 = m_h, x1 = -1, y1 = -1;
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x)
      if (Get(x, y).a) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) {
    bx = by = bw = bh = 0;
    return;
  }
  bx = x0;
  by = y0;
  bw = x1 - x0 + 1;
  bh = y1 - y0 + 1;
}

}  // namespace artgen
