// An RGBA8 pixel canvas with the drawing primitives the painters use: filled shapes at pixel
// centres, a shaded ramp fill, outlines and blits. y grows downwards, as in the PNG.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace artgen {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba&) const = default;
  bool Opaque() const { return a != 0; }
  /// The same colour with another alpha (0..255).
  Rgba WithAlpha(int alpha) const;
  /// Channel-wise blend towards o by t (0..1).
  Rgba Mix(Rgba o, float t) const;
};

struct P2 {
  float x = 0, y = 0;
  P2 operator+(P2 o) const { return {x + o.x, y + o.y}; }
  P2 operator-(P2 o) const { return {x - o.x, y - o.y}; }
  P2 operator*(float s) const { return {x * s, y * s}; }
};

/// Rotates p about c by deg degrees (clockwise on screen, since y points down).
P2 Rotate(P2 p, P2 c, float deg);

class Image {
 public:
  Image() = default;
  Image(int w, int h, Rgba fill = {});

  int w() const { return m_w; }
  int h() const { return m_h; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_w && y < m_h; }
  Rgba Get(int x, int y) const { return Inside(x, y) ? m_px[y * m_w + x] : Rgba{}; }
  void Set(int x, int y, Rgba c);
  /// Alpha-composites c over the pixel.
  void Blend(int x, int y, Rgba c);
  const std::vector<Rgba>& pixels() const { return m_px; }

  void FillRect(int x, int y, int w, int h, Rgba c);
  void HLine(int x0, int x1, int y, Rgba c) { FillRect(x0, y, x1 - x0 + 1, 1, c); }
  void VLine(int x, int y0, int y1, Rgba c) { FillRect(x, y0, 1, y1 - y0 + 1, c); }
  /// Every pixel whose centre lies within r of (cx, cy).
  void Disc(float cx, float cy, float r, Rgba c);
  void Ellipse(float cx, float cy, float rx, float ry, Rgba c);
  /// A segment with round ends: every pixel whose centre lies within halfWidth of it.
  void Capsule(P2 a, P2 b, float halfWidth, Rgba c);
  /// Even-odd fill of a closed polygon.
  void Polygon(const std::vector<P2>& pts, Rgba c);
  /// Calls f(x, y) for every pixel whose centre lies inside the polygon.
  void ForPolygon(const std::vector<P2>& pts, const std::function<void(int, int)>& f) const;

  /// Adds a one-pixel ring of c around every opaque pixel (4-neighbourhood), outside the shape.
  void Outline(Rgba c, bool diagonals = false);
  /// Darkens opaque pixels that border transparency on the given side (a cheap rim shade).
  void RimShade(int dx, int dy, Rgba c);
  /// Recolours opaque pixels of exactly `from` to `to`.
  void Replace(Rgba from, Rgba to);
  /// Alpha-composites src with its top-left at (x, y).
  void Blit(const Image& src, int x, int y);
  /// Copies the rectangle (x, y, w, h).
  Image Crop(int x, int y, int w, int h) const;
  Image FlippedX() const;
  /// Nearest-neighbour rotation about the centre, same size.
  Image Rotated(float deg) const;
  /// Nearest-neighbour scale by an integer factor.
  Image Scaled(int factor) const;
  /// Smallest rectangle holding every opaque pixel; {0,0,0,0} when empty.
  void OpaqueBounds(int& x, int& y, int& w, int& h) const;

 private:
  int m_w = 0, m_h = 0;
  std::vector<Rgba> m_px;
};

}  // namespace artgen
