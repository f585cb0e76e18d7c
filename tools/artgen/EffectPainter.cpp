/*
 * Draws the effect sprites in code: helpers each return one image, while the shine, slide trail
 * and magnet glow are painted directly in Paint, which adds every image to an atlas under a name
 * with a running index. For the flip-books Paint turns the frame number into a time t from 0 to 1,
 * which some effects rescale. Random jitter comes from locally seeded generators, so no state
 * passes from one image to the next. Ramps are listed from dark to light, and the helpers pick
 * entries by that order.
 */
#include "EffectPainter.h"

#include <cmath>
#include <string>

#include "Paint.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;

/// A fireball that swells, breaks into puffs and fades to smoke; t runs 0..1 over the frames.
Image Explosion(int size, float t, const Ramp& fire, const Ramp& smoke, Rgba outline, std::uint32_t seed) {
  Image img(size, size);
  const float c = size / 2.0f;
  // The generator restarts from the same seed in every frame and each puff takes three values in a
  // fixed order, so a puff keeps its own jitter while t moves it. Another Range call inside the
  // loop would shift all later puffs.
  Rng rng(seed);
  const float grow = std::min(1.0f, t * 2.2f + 0.25f);
  const int puffs = 7;
  for (int k = 0; k < puffs; ++k) {
    float a = k * 2 * kPi / puffs + rng.Range(-0.3f, 0.3f);
    float dist = size * 0.22f * grow * rng.Range(0.7f, 1.1f) + t * size * 0.08f;
    float r = size * 0.18f * (1.0f - t * 0.55f) * rng.Range(0.8f, 1.2f);
    float px = c + std::cos(a) * dist, py = c + std::sin(a) * dist - t * size * 0.08f;
    const Ramp& ramp = t > 0.55f ? smoke : fire;
    ShadedEllipse(img, px, py, r, r, ramp, true);
  }
  if (t < 0.6f) {
    float r = size * 0.28f * grow * (1.0f - t);
    ShadedEllipse(img, c, c, r, r, {fire[fire.size() / 2], fire.back(), fire.back()}, true);
  }
  if (t < 0.15f) img.Disc(c, c, size * 0.2f, fire.back());
  if (t < 0.85f) img.Outline(outline);
  // This comes after the outline so that the holes get no dark edge. The threshold is 0.3 at t =
  // 0.8 and 0.9 at t = 1.
  if (t > 0.7f) {
    // Thin out the last frames so the smoke dissolves.
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (Bayer(x, y) < (t - 0.7f) * 3.0f) img.Set(x, y, {});
  }
  return img;
}

// The rays fly outwards while they shorten: the inner end goes from 0.12 to 0.42 of the size as
// the length falls from 0.22 to nothing. At size 18 they start 2.2 pixels out and end as dots at
// 7.6.
Image Sparks(int size, float t, Rgba core, Rgba edge, int rays, float spin) {
  Image img(size, size);
  const float c = size / 2.0f;
  for (int k = 0; k < rays; ++k) {
    float a = k * 2 * kPi / rays + spin;
    float r0 = size * 0.12f + t * size * 0.3f, r1 = r0 + size * 0.22f * (1.0f - t);
    img.Capsule({c + std::cos(a) * r0, c + std::sin(a) * r0}, {c + std::cos(a) * r1, c + std::sin(a) * r1}, 0.55f,
                k % 2 ? edge : core);
  }
  if (t < 0.4f) img.Disc(c, c, size * 0.14f * (1 - t), core);
  return img;
}

// The circle grows from radius 2 to one pixel short of half the size, 13 for a 28 pixel image,
// while its line thins. A dithered fill inside it fades out by t = 0.5.
Image Ring(int size, float t, Rgba col, Rgba inner) {
  Image img(size, size);
  const float c = size / 2.0f, r = 2 + t * (size / 2.0f - 3);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
      if (std::fabs(d - r) < 1.2f - t * 0.5f)
        img.Set(x, y, col);
      else if (d < r - 1 && t < 0.5f && Bayer(x, y) < 0.3f * (1 - t * 2))
        img.Set(x, y, inner);
    }
  for (int k = 0; k < 4; ++k) {
    float a = k * kPi / 2 + kPi / 4;
    img.Set(static_cast<int>(c + std::cos(a) * (r + 2)), static_cast<int>(c + std::sin(a) * (r + 2)), inner);
  }
  return img;
}

// A sine opens the star to its full reach at t = 0.5 and closes it again. The disc's least radius
// of 0.8 leaves a dot in the end frames, where the arms have no length.
Image Twinkle(int size, float t, Rgba core, Rgba edge) {
  Image img(size, size);
  const float c = size / 2.0f;
  float s = std::sin(t * kPi) * size * 0.45f;
  img.Capsule({c - s, c}, {c + s, c}, 0.5f, edge);
  img.Capsule({c, c - s}, {c, c + s}, 0.5f, edge);
  img.Capsule({c - s * 0.4f, c - s * 0.4f}, {c + s * 0.4f, c + s * 0.4f}, 0.5f, edge);
  img.Capsule({c - s * 0.4f, c + s * 0.4f}, {c + s * 0.4f, c - s * 0.4f}, 0.5f, edge);
  img.Disc(c, c, std::max(0.8f, s * 0.25f), core);
  return img;
}

Image Puff(int size, const Ramp& ramp, std::uint32_t seed) {
  Image img(size, size);
  Rng rng(seed);
  const float c = size / 2.0f;
  for (int k = 0; k < 3; ++k)
    ShadedEllipse(img, c + rng.Range(-size * 0.15f, size * 0.15f), c + rng.Range(-size * 0.12f, size * 0.12f),
                  size * 0.3f, size * 0.28f, ramp);
  return img;
}

Image Shard(int w, int h, const Ramp& ramp, Rgba outline, std::uint32_t seed) {
  Image img(w + 2, h + 2);
  Rng rng(seed);
  std::vector<P2> pts;
  int n = 5;
  for (int k = 0; k < n; ++k) {
    float a = k * 2 * kPi / n + rng.Range(-0.3f, 0.3f);
    pts.push_back({1 + w / 2.0f + std::cos(a) * w / 2.0f * rng.Range(0.6f, 1.0f),
                   1 + h / 2.0f + std::sin(a) * h / 2.0f * rng.Range(0.6f, 1.0f)});
  }
  img.Polygon(pts, ramp[ramp.size() / 2]);
  img.RimShade(0, -1, ramp.back());
  img.RimShade(0, 1, ramp.front());
  img.Outline(outline);
  return img;
}

}  // namespace

void EffectPainter::Paint(const Content& c, Atlas& fx, Atlas& ninja) {
  const Rgba o = c.Color("outline");
  const Ramp fire = {c.Color("fire_dark"), c.Color("fire"), c.Color("fire_light"), c.Color("flame_hot")};
  const Ramp smoke = {c.Color("smoke_dark"), c.Color("smoke"), c.Color("smoke_light")};
  const Ramp blue = {c.Color("blue_fire_dark"), c.Color("blue_fire"), c.Color("blue_fire_light"), c.Color("white")};
  const Ramp blueSmoke = {c.Color("ui_blue_dark"), c.Color("ui_blue"), c.Color("ui_blue_light")};
  // Dividing by n - 1 makes the last frame reach t = 1, and the max keeps a strip of one frame
  // from dividing by zero.
  auto frames = [&](const std::string& name, int n, auto paint, float px = 0.5f, float py = 0.5f) {
    for (int i = 0; i < n; ++i)
      fx.Add(name + "_" + std::to_string(i), paint(static_cast<float>(i) / std::max(1, n - 1), i), px, py);
  };
  frames("explosion_small", 6, [&](float t, int) { return Explosion(32, t, fire, smoke, o, 5); });
  frames("explosion_big", 8, [&](float t, int) { return Explosion(52, t, fire, smoke, o, 9); });
  frames("explosion_blue", 7, [&](float t, int) { return Explosion(40, t, blue, blueSmoke, o, 13); });
  frames("hit", 5, [&](float t, int i) { return Sparks(18, t, c.Color("spark"), c.Color("fire_light"), 6, i * 0.3f); });
  frames("dive_spark", 4,
         [&](float t, int) { return Twinkle(9, 0.5f + t * 0.5f, c.Color("white"), c.Color("gold_light")); });
  frames("gold_sparkle", 5, [&](float t, int) { return Twinkle(14, t, c.Color("white"), c.Color("gold")); });
  frames("scroll_sparkle", 5, [&](float t, int) { return Twinkle(12, t, c.Color("white"), c.Color("paper")); });
  frames("powerup_burst", 6, [&](float t, int) { return Ring(28, t, c.Color("seeker_light"), c.Color("white")); });
  frames("magnet_burst", 6, [&](float t, int) { return Ring(28, t, c.Color("magnet_blue"), c.Color("white")); });
  frames("lantern_pop", 5, [&](float t, int) {
    // With t scaled to end at 0.8, the last frame still has its outline and is only lightly
    // thinned.
    Image img = Explosion(28, t * 0.8f,
                          {c.Color("lantern_red_dark"), c.Color("lantern_red"), c.Color("flame"), c.Color("flame_hot")},
                          smoke, o, 21);
    return img;
  });
  // Seeds start ten apart for each material and i is at most 2, so no two of these images share a
  // seed.
  for (int i = 0; i < 3; ++i) {
    fx.Add("smoke_" + std::to_string(i), Puff(10 + i * 2, smoke, 31 + i), 0.5f, 0.5f);
    fx.Add("debris_wood_" + std::to_string(i),
           Shard(7 + i, 4 + i % 2, {c.Color("wood_dark"), c.Color("wood"), c.Color("wood_light")}, o, 41 + i), 0.5f,
           0.5f);
    fx.Add("debris_stone_" + std::to_string(i),
           Shard(6 + i, 5 + i, {c.Color("stone_dark"), c.Color("stone"), c.Color("stone_light")}, o, 51 + i), 0.5f,
           0.5f);
    fx.Add("debris_paper_" + std::to_string(i),
           Shard(6 + i, 4, {c.Color("lantern_red_dark"), c.Color("lantern_red"), c.Color("paper")}, o, 61 + i), 0.5f,
           0.5f);
    fx.Add("debris_straw_" + std::to_string(i),
           Shard(8, 3 + i % 2, {c.Color("straw_dark"), c.Color("straw"), c.Color("straw_light")}, o, 71 + i), 0.5f,
           0.5f);
    fx.Add("debris_oni_" + std::to_string(i),
           Shard(5 + i, 5, {c.Color("oni_skin_dark"), c.Color("oni_skin"), c.Color("oni_skin_light")}, o, 81 + i), 0.5f,
           0.5f);
    fx.Add("debris_feather_" + std::to_string(i),
           Shard(8, 3, {c.Color("tengu_feather_dark"), c.Color("tengu_feather"), c.Color("tengu_feather_light")}, o,
                 91 + i),
           0.5f, 0.5f);
    fx.Add("debris_iron_" + std::to_string(i),
           Shard(6 + i, 5, {c.Color("iron_dark"), c.Color("iron"), c.Color("iron_light")}, o, 101 + i), 0.5f, 0.5f);
  }
  // The result screen's shine: slowly turning rays.
  for (int i = 0; i < 8; ++i) {
    Image img(96, 96);
    const Rgba ray = c.Color("gold_light").WithAlpha(120), ray2 = c.Color("white").WithAlpha(90);
    for (int k = 0; k < 12; ++k) {
      // Twelve rays lie 30 degrees apart and eight frames of 3.75 degrees cover one such gap, so
      // the ray angles line up again when the strip repeats. Changing either count needs a new
      // step.
      float a = (k * 30 + i * 3.75f) * kPi / 180, w = 0.11f;
      std::vector<P2> tri = {{48, 48},
                             {48 + std::cos(a - w) * 48, 48 + std::sin(a - w) * 48},
                             {48 + std::cos(a + w) * 48, 48 + std::sin(a + w) * 48}};
      img.Polygon(tri, k % 2 ? ray : ray2);
    }
    img.Disc(48, 48, 14, c.Color("gold_light").WithAlpha(90));
    fx.Add("shine_" + std::to_string(i), img, 0.5f, 0.5f);
  }
  // Ninja effects: the dust trail behind a slide and the magnet's glow around the ninja.
  for (int i = 0; i < 4; ++i) {
    Image trail(36, 14);
    Rng rng(200 + i);
    for (int k = 0; k < 6; ++k) {
      float x = 34 - k * 5.5f - rng.Range(0, 2), r = 3.5f - k * 0.45f + rng.Range(-0.5f, 0.5f);
      if (r > 0.6f)
        ShadedEllipse(trail, x, 10 - k * 0.4f + rng.Range(-1, 1), r * 1.3f, r,
                      {c.Color("earth_light"), c.Color("paper_dark"), c.Color("paper")});
    }
    // Both ends share one offset, so a streak keeps its length and moves 7 pixels per frame,
    // wrapping at 20. For i = 1 and k = 2 the offset is 25 % 20 = 5, giving x from 9 to 15.
    for (int k = 0; k < 3; ++k)
      trail.HLine(4 + (i * 7 + k * 9) % 20, 10 + (i * 7 + k * 9) % 20, 3 + k * 2, c.Color("white").WithAlpha(150));
    ninja.Add("slide_trail_" + std::to_string(i), trail, 1.0f, 0.0f);
    Image glow(48, 44);
    float pulse = 1.0f + 0.12f * std::sin(i * kPi / 2);
    for (int y = 0; y < 44; ++y)
      for (int x = 0; x < 48; ++x) {
        // The distance is measured in units of the pulsing radii, so 1 is the rim at every pulse
        // (1, 1.12, 1, 0.88) and the band limits below stay fixed.
        float d = std::hypot((x + 0.5f - 24) / (17 * pulse), (y + 0.5f - 26) / (19 * pulse));
        if (d < 1.0f && d > 0.78f)
          glow.Set(x, y, c.Color("magnet_blue").WithAlpha(d > 0.9f ? 200 : 110));
        else if (d <= 0.78f && d > 0.6f && Bayer(x, y) < 0.12f)
          glow.Set(x, y, c.Color("ui_blue_light").WithAlpha(110));
      }
    for (int k = 0; k < 3; ++k) {
      // Three beads 120 degrees apart turn 30 degrees per frame, so after four frames each one
      // reaches the next one's place and the loop does not jump.
      float a = (i * 30 + k * 120) * kPi / 180;
      glow.Disc(24 + std::cos(a) * 17 * pulse, 26 + std::sin(a) * 19 * pulse, 1.5f, c.Color("white"));
    }
    ninja.Add("magnet_glow_" + std::to_string(i), glow, 0.5f, 8.0f / 44.0f);
  }
}

}  // namespace artgen
