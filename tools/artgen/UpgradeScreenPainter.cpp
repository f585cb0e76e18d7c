#include "UpgradeScreenPainter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Paint.h"

namespace artgen {

namespace {

/// A dark lacquer plate with a gold rim line and rounded ends: 230 x 17, drawn four times
/// larger behind a row of the upgrade screen.
Image Row(const Content& c) {
  const int w = 230, h = 17;
  Image img(w, h);
  const Rgba o = c.Color("outline");
  const Ramp lacquer{c.Color("ui_panel_dark").Mix(o, 0.55f), c.Color("ui_panel_dark").Mix(o, 0.35f),
                     c.Color("ui_panel_dark")};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int r = 3;
      const int dx = std::max({r - x, x - (w - 1 - r), 0}), dy = std::max({r - y, y - (h - 1 - r), 0});
      if (dx * dx + dy * dy > r * r) continue;
      const float t = 1.0f - static_cast<float>(y) / (h - 1);
      img.Set(x, y, RampAt(lacquer, t * 0.8f + 0.1f, x, y).WithAlpha(225));
    }
  // Gold rim one pixel inside the edge, brighter along the top.
  for (int x = 3; x < w - 3; ++x) {
    img.Set(x, 1, c.Color("gold_light").WithAlpha(230));
    img.Set(x, h - 2, c.Color("gold_dark").WithAlpha(220));
  }
  for (int y = 3; y < h - 3; ++y) {
    img.Set(1, y, c.Color("gold").WithAlpha(220));
    img.Set(w - 2, y, c.Color("gold_dark").WithAlpha(220));
  }
  img.Outline(o);
  return img;
}

/// A band for the shuriken list: uniform along x, so it stretches to any width; dark inside,
/// with gold-trimmed wooden edges at the top and bottom.
Image Strip(const Content& c) {
  const int w = 16, h = 52;
  Image img(w, h);
  const Rgba o = c.Color("outline");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba px;
      if (y <= 1 || y >= h - 2)
        px = o;
      else if (y <= 4 || y >= h - 5)
        px = (y == 2 || y == h - 3) ? c.Color("ui_panel_light") : c.Color("ui_panel");
      else if (y == 5 || y == h - 6)
        px = c.Color("gold");
      else
        px = c.Color("ui_panel_dark").Mix(o, 0.5f + 0.2f * static_cast<float>(y) / h).WithAlpha(238);
      img.Set(x, y, px);
    }
  return img;
}

/// The storm backdrop as a bolt lights it: the sky washed towards pale blue, brighter near the
/// bolt, and the bolt itself over it.
Image Flash(const Content& c, const Image& bg, const Image& bolt) {
  Image img = bg;
  int bx = 0, by = 0, bw = 0, bh = 0;
  bolt.OpaqueBounds(bx, by, bw, bh);
  float boltX = static_cast<float>(img.w()) * 0.5f;
  // The bolt's centre column, from its brightest (opaque white) pixels.
  int n = 0;
  float sum = 0;
  for (int y = 0; y < bolt.h(); ++y)
    for (int x = 0; x < bolt.w(); ++x)
      if (bolt.Get(x, y).a == 255) sum += x, ++n;
  if (n > 0) boltX = sum / n;
  const Rgba glow = c.Color("ui_blue_light").Mix(c.Color("white"), 0.5f);
  for (int y = 0; y < img.h(); ++y)
    for (int x = 0; x < img.w(); ++x) {
      const float near = 1.0f - std::min(1.0f, std::abs(x - boltX) / (img.w() * 0.6f));
      // The sky takes the light; the ridges and pagodas in the lower part stay silhouettes.
      const float fy = static_cast<float>(y) / img.h();
      const float sky = fy < 0.55f ? 1.0f : std::max(0.12f, 1.0f - (fy - 0.55f) / 0.25f);
      const float t = sky * (0.16f + 0.34f * near);
      const Rgba p = img.Get(x, y);
      img.Set(x, y, p.Mix(glow, Bayer(x, y) < 0.5f ? t : t * 0.85f).WithAlpha(p.a));
    }
  img.Blit(bolt, 0, 0);
  return img;
}

}  // namespace

void UpgradeScreenPainter::Paint(const Content& c, Atlas& ui, Atlas& screens) {
  ui.Add("upgrade_row", Row(c), 0.5f, 0.5f);
  ui.Add("shuriken_strip", Strip(c), 0.5f, 0.5f);
  const Image* bg = screens.Find("upgrade_bg");
  if (!bg) {
    std::fprintf(stderr, "artgen: upgrade_bg is missing; no lit storm frames\n");
    return;
  }
  for (int i = 0; i < 3; ++i) {
    const Image* bolt = screens.Find("lightning_" + std::to_string(i));
    if (bolt) screens.Add("upgrade_bg_flash_" + std::to_string(i), Flash(c, *bg, *bolt), 0.5f, 0.5f);
  }
}

}  // namespace artgen
