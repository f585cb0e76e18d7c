// Shading helpers shared by the painters: colour ramps lit from the upper left, ordered
// dithering for gradients, and a small deterministic random generator.
#pragma once

#include <cstdint>
#include <vector>

#include "Image.h"

namespace artgen {

/// Colours from darkest to lightest.
using Ramp = std::vector<Rgba>;

/// Bayer 4x4 threshold in 0..1 for pixel (x, y).
float Bayer(int x, int y);
/// Picks ramp[floor(t * (n-1) + dither)], so a value between two shades dithers between them.
Rgba RampAt(const Ramp& ramp, float t, int x, int y, bool dither = true);
/// An ellipse shaded as a ball lit from the upper left.
void ShadedEllipse(Image& img, float cx, float cy, float rx, float ry, const Ramp& ramp, bool dither = false);
/// Vertical gradient over rows y0..y1 through the ramp (top = ramp end `topLight` ? light : dark).
void VerticalGradient(Image& img, int y0, int y1, const Ramp& topToBottom);
/// The same gradient blended between the ramp's shades instead of dithered: one colour a row.
/// For pictures shown magnified by a factor that is not whole (the menu and result screens),
/// where a dither's pixels come out as uneven stripes.
void SmoothVerticalGradient(Image& img, int y0, int y1, const Ramp& topToBottom);

/// xorshift32; the same seed gives the same art on every machine.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : m_s(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t Next();
  /// Uniform float in [lo, hi).
  float Range(float lo, float hi);
  /// Uniform int in [lo, hi].
  int Int(int lo, int hi);

 private:
  std::uint32_t m_s;
};

}  // namespace artgen

namespace artgen {

/// A hash of integer coordinates to 0..1, for textures that must repeat exactly.
float Hash01(int x, int y, std::uint32_t seed = 0);
/// A filled rectangle lit from the top left: light top row and left column, dark bottom and right.
void BevelRect(Image& img, int x, int y, int w, int h, const Ramp& ramp);

}  // namespace artgen
