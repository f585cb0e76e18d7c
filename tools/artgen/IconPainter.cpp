/*
 * Draws the icon as flat shapes on an oversized canvas, shrinks that canvas by averaging blocks of
 * pixels and saves the result as a PNG through SDL_image. WriteAll runs this path once per entry
 * in Sizes. A size is drawn afresh from fractions of its own side length, not scaled from one
 * master picture, so a change in PaintLarge reaches all the sizes.
 */
#include "IconPainter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSupersample = 4;

Image PaintLarge(const Content& c, int size) {
  const float s = static_cast<float>(size);
  const float cx = s / 2, cy = s / 2;
  Image img(size, size);
  // Dark rim, red brush disc, a lighter stroke across it as in the logo.
  img.Disc(cx, cy, s * 0.48f, c.Color("outline"));
  img.Disc(cx, cy, s * 0.44f, c.Color("scarf_dark"));
  img.Disc(cx, cy - s * 0.015f, s * 0.41f, c.Color("scarf"));
  img.Capsule({s * 0.2f, s * 0.66f}, {s * 0.8f, s * 0.58f}, s * 0.05f, c.Color("scarf_dark").WithAlpha(255));
  // A four-pointed shuriken, tilted, gold with a dark core.
  const float outer = s * 0.36f, inner = s * 0.11f, tilt = 20.0f;
  std::vector<P2> star;
  for (int k = 0; k < 8; ++k) {
    const float r = (k % 2 == 0) ? outer : inner;
    // Angles run clockwise from straight up, as x adds the sine and y subtracts the cosine. Even k
    // is a tip and odd k a notch, so k = 0 puts a tip 20 degrees right of the top.
    const float a = (tilt + k * 45.0f) * kPi / 180;
    star.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
  }
  std::vector<P2> shadow;
  for (const P2& p : star) shadow.push_back({p.x + s * 0.02f, p.y + s * 0.025f});
  img.Polygon(shadow, c.Color("outline").WithAlpha(200));
  img.Polygon(star, c.Color("gold"));
  // The lit half of each blade.
  for (int k = 0; k < 8; k += 2) {
    const float a0 = (tilt + k * 45.0f) * kPi / 180, a1 = (tilt + (k + 1) * 45.0f) * kPi / 180;
    img.Polygon({{cx, cy},
                 {cx + outer * std::sin(a0), cy - outer * std::cos(a0)},
                 {cx + inner * std::sin(a1), cy - inner * std::cos(a1)}},
                c.Color("gold_light"));
  }
  img.Disc(cx, cy, s * 0.06f, c.Color("outline"));
  img.Disc(cx, cy, s * 0.035f, c.Color("scarf_dark"));
  return img;
}

// Box filter of `factor` x `factor` blocks, alpha-weighted so edges do not darken.
Image Downsample(const Image& big, int factor) {
  Image out(big.w() / factor, big.h() / factor);
  for (int y = 0; y < out.h(); ++y)
    for (int x = 0; x < out.w(); ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < factor; ++j)
        for (int i = 0; i < factor; ++i) {
          const Rgba p = big.Get(x * factor + i, y * factor + j);
          // A block of 16 with 4 opaque pixels of red 200 and 12 empty ones gives red 200 and
          // alpha 1020 / 16, rounded to 64.
          r += p.r * p.a;
          g += p.g * p.a;
          b += p.b * p.a;
          a += p.a;
        }
      // A fully empty block stays transparent, and the division by a is avoided.
      if (a <= 0) continue;
      const auto ch = [&](float v) { return static_cast<std::uint8_t>(std::lround(v / a)); };
      out.Set(x, y, Rgba{ch(r), ch(g), ch(b), static_cast<std::uint8_t>(std::lround(a / (factor * factor)))});
    }
  return out;
}

bool SaveWithAlpha(const Image& img, const std::filesystem::path& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.w(), img.h(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  for (int y = 0; y < img.h(); ++y)
    for (int x = 0; x < img.w(); ++x) {
      const Rgba c = img.Get(x, y);
      // Rows are found by pitch, since SDL may pad them beyond w * 4 bytes. RGBA32 means the byte
      // order r, g, b, a on any endianness.
      auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

const std::vector<int>& IconPainter::Sizes() {
  static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
  return sizes;
}

Image IconPainter::Paint(const Content& content, int size) {
  return Downsample(PaintLarge(content, size * kSupersample), kSupersample);
}

bool IconPainter::WriteAll(const Content& content, const std::filesystem::path& dir) {
  std::error_code ec;
  // With ec a failure does not throw; a directory that could not be made shows up as failed saves
  // below.
  std::filesystem::create_directories(dir, ec);
  bool ok = true;
  for (int size : Sizes()) {
    const auto file = dir / ("tobikage-" + std::to_string(size) + ".png");
    // One failed size is reported and the loop goes on, so the others still get written.
    if (!SaveWithAlpha(Paint(content, size), file)) {
      std::fprintf(stderr, "artgen: %s: cannot be written (%s)\n", file.string().c_str(), IMG_GetError());
      ok = false;
    }
  }
  return ok;
}

}  // namespace artgen
