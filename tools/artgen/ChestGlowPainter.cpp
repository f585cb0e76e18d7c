#include "ChestGlowPainter.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {
constexpr float kPi = 3.14159265f;
constexpr int kW = 56, kH = 48, kFrames = 4;

/// One frame: rings of falling alpha (pixel-art steps, no smooth gradient), a breathing size,
/// and four twinkles on a circle that turns by an eighth of a turn over the loop.
Image Glow(const Content& c, int frame) {
  Image img(kW, kH);
  const Rgba inner = c.Color("gold_light");
  const Rgba outer = c.Color("gold");
  const float breathe = 1.0f + 0.06f * std::sin(frame * 2.0f * kPi / kFrames);
  const float cx = kW / 2.0f, cy = kH / 2.0f + 2.0f;
  const float rx = 25.0f * breathe, ry = 19.0f * breathe;
  static const int kAlpha[4] = {80, 120, 160, 200};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d >= 1.0f) continue;
      const int ring = static_cast<int>((1.0f - d) * 4.0f);  // 0 outside .. 3 at the core
      // The outer ring dithered, so the halo's edge reads soft at any scale.
      if (ring == 0 && (x + y) % 2 == 1) continue;
      img.Set(x, y, outer.Mix(inner, ring / 3.0f).WithAlpha(kAlpha[ring < 3 ? ring : 3]));
    }
  for (int k = 0; k < 4; ++k) {
    const float a = (k * 90.0f + frame * 45.0f / kFrames + 20.0f) * kPi / 180.0f;
    const int sx = static_cast<int>(std::round(cx + std::cos(a) * (rx - 4.0f)));
    const int sy = static_cast<int>(std::round(cy + std::sin(a) * (ry - 4.0f)));
    const bool big = (k + frame) % 2 == 0;
    const Rgba spark = c.Color("white");
    img.Set(sx, sy, spark);
    if (big) {
      img.Set(sx - 1, sy, spark.WithAlpha(200));
      img.Set(sx + 1, sy, spark.WithAlpha(200));
      img.Set(sx, sy - 1, spark.WithAlpha(200));
      img.Set(sx, sy + 1, spark.WithAlpha(200));
    }
  }
  return img;
}
}  // namespace

void ChestGlowPainter::Paint(const Content& c, Atlas& ui) {
  for (int i = 0; i < kFrames; ++i) ui.Add("chest_glow_" + std::to_string(i), Glow(c, i), 0.5f, 0.5f);
}

}  // namespace artgen
