/*
 * Turns a brightness between 0 and 1 into a ramp colour and fills balls, gradients and bevelled
 * boxes with it. RampAt makes the choice for ShadedEllipse and VerticalGradient, using Bayer as
 * its threshold when dithering; SmoothVerticalGradient mixes neighbouring shades instead. Rng
 * carries state from call to call, while Hash01 depends on its arguments alone and can be asked in
 * any order.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace artgen {

float Bayer(int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The mask also wraps negative coordinates into 0..3. Results run from 0.03125 to 0.96875, so 0
  // and 1 do not occur.
  return (m[y & 3][x & 3] + 0.5f) / 16.0f;
}

Rgba RampAt(const Ramp& ramp, float t, int x, int y, bool dither) {
  if (ramp.empty()) return {};
  float f = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(ramp.size() - 1);
  int i = static_cast<int>(std::floor(f));
  float frac = f - static_cast<float>(i);
  // With 4 shades and t = 0.5, f is 1.5: dithering gives shade 2 to 8 of every 16 pixels and shade
  // 1 to the rest, while plain rounding gives shade 2 throughout.
  if (dither ? frac > Bayer(x, y) : frac >= 0.5f) ++i;
  return ramp[std::clamp(i, 0, static_cast<int>(ramp.size()) - 1)];
}

void ShadedEllipse(Image& img, float cx, float cy, float rx, float ry, const Ramp& ramp, bool dither) {
  int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      float d2 = dx * dx + dy * dy;
      if (d2 > 1.0f) continue;
      float nz = std::sqrt(1.0f - d2);
      // Light from the upper left and a little in front.
      float l = (-dx * 0.5f - dy * 0.6f + nz * 0.62f);
      // The centre has l = 0.62 and so brightness 0.746, below full, which leaves the highlight to
      // the upper left. Set replaces the pixels under the ball instead of blending.
      img.Set(x, y, RampAt(ramp, std::clamp(l * 0.8f + 0.25f, 0.0f, 1.0f), x, y, dither));
    }
}

void VerticalGradient(Image& img, int y0, int y1, const Ramp& ramp) {
  for (int y = y0; y <= y1; ++y) {
    float t = y1 > y0 ? static_cast<float>(y - y0) / static_cast<float>(y1 - y0) : 0.0f;
    for (int x = 0; x < img.w(); ++x) img.Set(x, y, RampAt(ramp, t, x, y, true));
  }
}

void SmoothVerticalGradient(Image& img, int y0, int y1, const Ramp& ramp) {
  if (ramp.empty()) return;
  for (int y = y0; y <= y1; ++y) {
    const float t = y1 > y0 ? static_cast<float>(y - y0) / static_cast<float>(y1 - y0) : 0.0f;
    const float f = t * static_cast<float>(ramp.size() - 1);
    const int i = std::clamp(static_cast<int>(std::floor(f)), 0, static_cast<int>(ramp.size()) - 1);
    // On the last row i is already the last shade; j stays there too, and the mix amount is 0.
    const int j = std::min(i + 1, static_cast<int>(ramp.size()) - 1);
    const Rgba c = ramp[static_cast<size_t>(i)].Mix(ramp[static_cast<size_t>(j)], f - static_cast<float>(i));
    for (int x = 0; x < img.w(); ++x) img.Set(x, y, c);
  }
}

std::uint32_t Rng::Next() {
  // A state of zero would stay zero for good, which is why the constructor replaces a zero seed.
  m_s ^= m_s << 13;
  m_s ^= m_s >> 17;
  m_s ^= m_s << 5;
  return m_s;
}

// The top 24 bits over 2^24 fit a float exactly, so the fraction stays below 1.
float Rng::Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 8) / 16777216.0f; }

// hi must not be below lo: the modulus is the count of values, 6 for 1..6.
int Rng::Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hi - lo + 1)); }

}  // namespace artgen

namespace artgen {

float Hash01(int x, int y, std::uint32_t seed) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

void BevelRect(Image& img, int x, int y, int w, int h, const Ramp& r) {
  if (w <= 0 || h <= 0 || r.empty()) return;
  const Rgba dark = r.front(), light = r.back(), mid = r[r.size() / 2];
  img.FillRect(x, y, w, h, mid);
  img.FillRect(x, y, w, 1, light);
  img.FillRect(x, y, 1, h, light);
  // The dark edges come last and so own the top right and bottom left corners.
  img.FillRect(x, y + h - 1, w, 1, dark);
  img.FillRect(x + w - 1, y, 1, h, dark);
}

}  // namespace artgen
