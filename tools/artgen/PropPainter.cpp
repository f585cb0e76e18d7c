/*
 * Draws the props of the game from rectangles, ramps and simple curves, and adds them to the atlas
 * under fixed names. Paint loads the palette once and hands it to one function per prop; a frame
 * number or a flag picks the variant, and an Image comes back. Within those functions later shapes
 * cover earlier ones, and Outline comes after the solid parts but before any separate glow is
 * composited. Frame-indexed tables hold four entries, so their functions accept frames 0 to 3.
 */
#include "PropPainter.h"

#include <cmath>
#include <string>

#include "Paint.h"

namespace artgen {

namespace {

// Collects the colours the props use, so that the functions below can share them by reference. o
// is the outline colour, which Shrine also searches for when it adds its glow.
struct Pal {
  Rgba o, iron0, iron1, iron2, wood0, wood1, wood2, gold0, gold1, gold2, stone0, stone1, stone2, moss, paper, paper0,
      red, red0, flame, flameHot, flame0, shrine0, shrine1, shrine2, roof, roofL, hi, steel, steel0, steelL, rope, blue,
      blueL, white;
  explicit Pal(const Content& c)
      : o(c.Color("outline")),
        iron0(c.Color("iron_dark")),
        iron1(c.Color("iron")),
        iron2(c.Color("iron_light")),
        wood0(c.Color("wood_dark")),
        wood1(c.Color("wood")),
        wood2(c.Color("wood_light")),
        gold0(c.Color("gold_dark")),
        gold1(c.Color("gold")),
        gold2(c.Color("gold_light")),
        stone0(c.Color("stone_dark")),
        stone1(c.Color("stone")),
        stone2(c.Color("stone_light")),
        moss(c.Color("moss")),
        paper(c.Color("paper")),
        paper0(c.Color("paper_dark")),
        red(c.Color("lantern_red")),
        red0(c.Color("lantern_red_dark")),
        flame(c.Color("flame")),
        flameHot(c.Color("flame_hot")),
        flame0(c.Color("flame_dark")),
        shrine0(c.Color("shrine_red_dark")),
        shrine1(c.Color("shrine_red")),
        shrine2(c.Color("shrine_red_light")),
        roof(c.Color("roof")),
        roofL(c.Color("roof_light")),
        hi(c.Color("highlight")),
        steel(c.Color("steel")),
        steel0(c.Color("steel_dark")),
        steelL(c.Color("steel_light")),
        rope(c.Color("rope")),
        blue(c.Color("blue_fire")),
        blueL(c.Color("blue_fire_light")),
        white(c.Color("white")) {}
};

constexpr float kPi = 3.14159265f;

/// Spokes and rim of a wooden wheel.
void Wheel(Image& img, float cx, float cy, float r, const Pal& p, float turn) {
  img.Disc(cx, cy, r, p.wood0);
  img.Disc(cx, cy, r - 1.5f, p.wood1);
  for (int k = 0; k < 4; ++k) {
    float a = turn + k * kPi / 4;
    img.Capsule({cx - std::cos(a) * (r - 1), cy - std::sin(a) * (r - 1)},
                {cx + std::cos(a) * (r - 1), cy + std::sin(a) * (r - 1)}, 0.5f, p.wood0);
  }
  img.Disc(cx, cy, 1.5f, p.iron2);
}

// recoil moves the barrel that many pixels to the right, away from the muzzle, while the carriage
// stays. At 3, the largest value Paint passes, the round breech ends at x = 42 and leaves the last
// column of the 44 for its outline; a stronger kick needs a wider canvas.
Image Cannon(const Pal& p, float recoil) {
  Image img(44, 30);
  // Carriage.
  std::vector<P2> base = {{14, 18}, {38, 18}, {40, 26}, {12, 26}};
  img.Polygon(base, p.wood1);
  img.HLine(14, 38, 18, p.wood2);
  img.HLine(12, 40, 25, p.wood0);
  // Barrel pointing left, with bands and a flared muzzle.
  float bx = recoil;
  ShadedEllipse(img, 33 + bx, 13, 7, 7, {p.iron0, p.iron1, p.iron1, p.iron2});
  for (int x = static_cast<int>(8 + bx); x < static_cast<int>(33 + bx); ++x) {
    float t = (x - 8 - bx) / 25.0f;
    // Half the barrel's thickness grows from 3.8 at the muzzle to nearly 5.4 at the breech. v then
    // runs from 0 to 1 down the column, giving a light top quarter and a dark bottom one.
    float hw = 3.8f + 1.6f * t;
    for (int y = static_cast<int>(13 - hw); y <= static_cast<int>(13 + hw); ++y) {
      float v = (y + 0.5f - (13 - hw)) / (2 * hw);
      img.Set(x, y, v < 0.25f ? p.iron2 : (v > 0.75f ? p.iron0 : p.iron1));
    }
  }
  for (float ring : {12.0f, 22.0f}) img.FillRect(static_cast<int>(ring + bx), 8, 2, 11, p.gold0);
  img.FillRect(static_cast<int>(5 + bx), 7, 4, 13, p.iron1);
  img.FillRect(static_cast<int>(5 + bx), 7, 4, 2, p.iron2);
  // One dark column on the muzzle's left face reads as the bore.
  img.FillRect(static_cast<int>(5 + bx), 10, 1, 7, p.o);
  img.FillRect(static_cast<int>(38 + bx), 7, 2, 2, p.rope);
  // The wheels cover the barrel's lower part, so they follow it. They roll with the kick, by 0.9
  // radians at recoil 3.
  Wheel(img, 30, 23, 6.5f, p, recoil * 0.3f);
  Wheel(img, 18, 24, 5.5f, p, recoil * 0.3f);
  img.Outline(p.o);
  return img;
}

Image Spark(const Pal& p, int frame, int size, Rgba core, Rgba mid, Rgba edge) {
  Image img(size, size);
  float c = size / 2.0f;
  float r = (frame % 2 ? 0.8f : 1.0f) * size * 0.32f;
  for (int k = 0; k < 4; ++k) {
    // Rays are 45 degrees apart and turn by 22.5 per frame. Frame 2 therefore repeats the
    // directions of frame 0 with the two colours swapped, and a frame 4 would equal frame 0, which
    // closes the loop.
    float a = (frame * 22.5f + k * 45) * kPi / 180;
    img.Capsule({c - std::cos(a) * r, c - std::sin(a) * r}, {c + std::cos(a) * r, c + std::sin(a) * r}, 0.5f,
                k % 2 ? mid : edge);
  }
  img.Disc(c, c, size * 0.16f, mid);
  img.Disc(c, c, size * 0.08f, core);
  (void)p;
  return img;
}

Image MuzzleFlash(const Pal& p, int frame) {
  Image img(28, 22);
  static const float grow[4] = {0.6f, 1.0f, 0.85f, 0.45f};
  float g = grow[frame];
  float cy = 11;
  // The outer ellipse has its centre and radius both at 12 * g, so its right end stays on the
  // canvas edge at x = 28 whatever the size. Paint registers the flash with 1.0 and 0.5, the
  // middle of that edge; at full size the flame reaches back to x = 4.
  img.Ellipse(28 - 12 * g, cy, 12 * g, 8 * g, p.flame0);
  img.Ellipse(28 - 10 * g, cy, 9 * g, 6 * g, p.flame);
  img.Ellipse(28 - 7 * g, cy, 6 * g, 3.5f * g, p.flameHot);
  // The two fading frames add puffs of smoke, placed beyond the flame's centre and drawing nearer
  // as g shrinks.
  if (frame >= 2) {
    img.Disc(28 - 18 * g, cy - 5, 3 * g, p.stone1.WithAlpha(200));
    img.Disc(28 - 22 * g, cy + 3, 2.5f * g, p.stone2.WithAlpha(180));
  }
  return img;
}

Image FlyingCannon(const Pal& p, int frame) {
  Image img(40, 60);
  float bob = frame % 2 ? 1.0f : 0.0f;
  // Paper balloon.
  ShadedEllipse(img, 20, 14 + bob, 13, 12, {p.red0, p.red, p.red, p.flame});
  for (int k = -1; k <= 1; ++k)
    img.VLine(20 + k * 6, static_cast<int>(4 + bob + std::abs(k) * 2), static_cast<int>(24 + bob - std::abs(k) * 2),
              p.red0);
  img.FillRect(14, static_cast<int>(25 + bob), 12, 2, p.o);
  // The upper ends bob with the balloon and the lower ends stay at y = 36, so the ropes stretch by
  // the one pixel between frames.
  img.Capsule({15, 27 + bob}, {17, 36}, 0.5f, p.rope);
  img.Capsule({25, 27 + bob}, {23, 36}, 0.5f, p.rope);
  // Barrel hanging muzzle-down, kicking upwards when it fires.
  float kick = frame == 1 ? -2.0f : (frame == 2 ? -1.0f : 0.0f);
  for (int y = static_cast<int>(35 + kick); y < static_cast<int>(55 + kick); ++y) {
    float t = (y - 35 - kick) / 20.0f;
    float hw = 5.2f - 1.4f * t;
    for (int x = static_cast<int>(20 - hw); x <= static_cast<int>(20 + hw); ++x) {
      float v = (x + 0.5f - (20 - hw)) / (2 * hw);
      img.Set(x, y, v < 0.3f ? p.iron2 : (v > 0.75f ? p.iron0 : p.iron1));
    }
  }
  img.FillRect(14, static_cast<int>(54 + kick), 12, 4, p.iron1);
  img.FillRect(14, static_cast<int>(54 + kick), 12, 1, p.iron2);
  img.FillRect(15, static_cast<int>(40 + kick), 10, 2, p.gold0);
  img.Outline(p.o);
  return img;
}

Image CannonBall(const Pal& p, int frame) {
  Image img(14, 14);
  // This halo shares the ball's canvas and its alpha is above 40 in both cases, so Outline draws
  // its ring round the halo, at the very edge of the 14 pixels.
  img.Disc(7, 7, 6.5f, p.blue.WithAlpha(frame % 2 ? 90 : 60));
  ShadedEllipse(img, 7, 7, 5, 5, {p.iron0, p.iron1, p.iron1, p.iron2});
  // A quarter turn per frame brings the blue spark back to its start after four frames.
  float a = frame * kPi / 2;
  img.Disc(7 + std::cos(a) * 3, 7 + std::sin(a) * 3, 1.2f, p.blueL);
  img.Set(5, 4, p.steelL);
  img.Outline(p.o);
  return img;
}

void Plank(Image& img, int x, int y, int w, int h, const Pal& p, int variant) {
  BevelRect(img, x, y, w, h, {p.wood0, p.wood1, p.wood2});
  // Odd variants get a dark grain line, so neighbouring planks numbered in turn do not look alike.
  if (variant % 2) img.HLine(x + 2, x + w - 3, y + h / 2, p.wood0);
  img.Set(x + 2, y + 2, p.iron0);
  img.Set(x + w - 3, y + 2, p.iron0);
}

Image Bridge(const Pal& p, bool broken) {
  const int w = 200, h = 36;
  Image img(w, h);
  // The cap reaches one pixel past the post on both sides; at the ends of the bridge the outer
  // pixel falls off the canvas and is dropped.
  auto post = [&](int x) {
    BevelRect(img, x, 4, 7, h - 4, {p.wood0, p.wood1, p.wood2});
    img.FillRect(x - 1, 2, 9, 3, p.wood0);
    img.FillRect(x, 10, 7, 2, p.rope);
  };
  if (!broken) {
    // Rope rail sagging between the posts, with hangers down to the planks.
    for (int x = 6; x < w - 6; ++x) {
      float t = (x - 6) / float(w - 12);
      // The rail hangs at y = 11 by the posts and sags towards 16 in the middle.
      int y = static_cast<int>(11 + std::sin(t * kPi) * 5);
      img.Set(x, y, p.rope);
      img.Set(x, y + 1, p.wood0);
      // Hangers fall at x = 10, 30, 50 and so on, the middle of each 20-pixel plank step, and end
      // at the planks' top row, 22.
      if (x % 20 == 10) img.VLine(x, y, 22, p.rope);
    }
    // Planks are 19 wide on a step of 20. The empty column between two of them is filled by
    // Outline and becomes a dark seam.
    for (int i = 0; i < 10; ++i) Plank(img, i * 20, 22, 19, 8, p, i);
  } else {
    for (int side = 0; side < 2; ++side)
      for (int k = 0; k < 14; ++k) {
        // Both rope ends drop at 45 degrees from their posts, from y = 11 to 24, in front of the
        // short plank stubs drawn next.
        int x = side ? w - 8 - k : 8 + k;
        img.Set(x, 11 + k, p.rope);
        img.Set(x, 12 + k, p.wood0);
      }
    Plank(img, 0, 22, 14, 8, p, 0);
    Plank(img, w - 14, 22, 14, 8, p, 1);
  }
  // The posts come after ropes and planks in both versions and hide their ends.
  post(0);
  post(w - 7);
  img.Outline(p.o);
  return img;
}

Image Scroll(const Pal& p, int frame) {
  Image img(24, 24);
  // Sixty degrees per frame gives a full bob in the six frames Paint asks for.
  float bob = std::sin(frame * kPi / 3) * 1.5f;
  float cy = 12 + bob;
  // Paper roll with wooden knobs and a red tie.
  img.FillRect(5, static_cast<int>(cy - 4), 14, 8, p.paper);
  img.FillRect(5, static_cast<int>(cy - 4), 14, 2, p.white);
  img.FillRect(5, static_cast<int>(cy + 2), 14, 2, p.paper0);
  img.FillRect(3, static_cast<int>(cy - 5), 2, 10, p.wood1);
  img.FillRect(19, static_cast<int>(cy - 5), 2, 10, p.wood1);
  img.FillRect(3, static_cast<int>(cy - 5), 1, 10, p.wood2);
  img.FillRect(11, static_cast<int>(cy - 4), 2, 8, p.red);
  img.Set(12, static_cast<int>(cy + 4), p.red0);
  img.Set(10, static_cast<int>(cy + 5), p.red);
  img.Set(13, static_cast<int>(cy + 5), p.red);
  // The ring has to be drawn before the glow. Where the two glow discs overlap, even the fainter
  // pair reaches alpha 74, which Outline would take as solid.
  img.Outline(p.o);
  // Soft golden glow behind.
  Image glow(24, 24);
  glow.Disc(12, cy, 11, p.gold2.WithAlpha(frame % 3 == 0 ? 60 : 40));
  glow.Disc(12, cy, 8, p.gold2.WithAlpha(40));
  glow.Blit(img, 0, 0);
  img = glow;
  // A twinkle that travels round.
  int tx = 4 + (frame * 3) % 16;
  img.Set(tx, static_cast<int>(cy - 7), p.white);
  img.Set(tx - 1, static_cast<int>(cy - 7), p.gold2);
  img.Set(tx + 1, static_cast<int>(cy - 7), p.gold2);
  img.Set(tx, static_cast<int>(cy - 8), p.gold2);
  img.Set(tx, static_cast<int>(cy - 6), p.gold2);
  return img;
}

/// The shrine seen from the front: `part` 0 draws what is behind the ninja (roof, back wall,
/// dark doorway), 1 what is in front of it (the door posts, threshold and rope).
Image Shrine(const Pal& p, int part, bool lit) {
  const int w = 76, h = 100;
  Image img(w, h);
  const Rgba interior = lit ? p.hi.Mix(p.white, 0.4f) : p.o.Mix(p.wood0, 0.3f);
  if (part == 0) {
    // Stone base.
    BevelRect(img, 4, h - 10, w - 8, 10, {p.stone0, p.stone1, p.stone2});
    // Walls and doorway.
    BevelRect(img, 10, 38, w - 20, h - 48, {p.wood0, p.wood1, p.wood2});
    img.FillRect(22, 44, w - 44, h - 54, interior);
    if (lit)
      for (int y = 44; y < h - 10; ++y)
        for (int x = 22; x < w - 22; ++x)
          if (Bayer(x, y) < 0.3f) img.Set(x, y, p.hi);
    // Roof with upturned eaves and a ridge.
    std::vector<P2> roof = {{0, 40},         {6, 30},        {16, 16},
                            {w - 16.0f, 16}, {w - 6.0f, 30}, {static_cast<float>(w), 40},
                            {w - 8.0f, 36},  {8, 36}};
    img.Polygon(roof, p.roof);
    for (int x = 4; x < w - 4; x += 5)
      img.Capsule({static_cast<float>(x), 20}, {x + (x < w / 2 ? -3.0f : 3.0f), 36}, 0.5f, p.roofL);
    img.FillRect(14, 12, w - 28, 5, p.roofL);
    img.FillRect(14, 12, w - 28, 1, p.stone2);
    img.FillRect(12, 10, 4, 4, p.gold0);
    img.FillRect(w - 16, 10, 4, 4, p.gold0);
    img.FillRect(w / 2 - 7, 20, 14, 9, p.paper);
    img.FillRect(w / 2 - 6, 22, 12, 1, p.o);
    img.FillRect(w / 2 - 6, 25, 8, 1, p.o);
    img.Outline(p.o);
  } else {
    // Red door posts and lintel, rope with paper streamers.
    BevelRect(img, 16, 38, 6, h - 48, {p.shrine0, p.shrine1, p.shrine2});
    BevelRect(img, w - 22, 38, 6, h - 48, {p.shrine0, p.shrine1, p.shrine2});
    BevelRect(img, 12, 36, w - 24, 6, {p.shrine0, p.shrine1, p.shrine2});
    for (int x = 20; x < w - 20; ++x) {
      int y = 45 + static_cast<int>(std::sin((x - 20) / float(w - 40) * kPi) * 3);
      img.Set(x, y, p.paper0);
      img.Set(x, y + 1, p.rope);
      // With the rope starting at x = 20, this holds at x = 26, 38 and 50 and hangs three
      // streamers.
      if ((x - 20) % 12 == 6) {
        img.FillRect(x - 1, y + 2, 3, 5, p.white);
        img.Set(x, y + 7, p.white);
      }
    }
    BevelRect(img, 12, h - 12, 14, 4, {p.stone0, p.stone1, p.stone2});
    BevelRect(img, w - 26, h - 12, 14, 4, {p.stone0, p.stone1, p.stone2});
    if (lit) {
      img.Disc(19, 58, 5, p.hi.WithAlpha(90));
      img.Disc(w - 19, 58, 5, p.hi.WithAlpha(90));
    }
    img.Outline(p.o);
  }
  if (lit) {
    // A golden rim so the shrine glows.
    Image glow(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (img.Get(x, y) == p.o) glow.Set(x, y, p.gold1);
    img.Blit(glow, 0, 0);
  }
  return img;
}

Image StoneLantern(const Pal& p) {
  Image img(28, 50);
  // Blocks are given as position and size, from the base upwards. The base ends on the last row,
  // 49, so no outline appears beneath it and the stone meets the ground directly.
  auto block = [&](int x, int y, int w, int h) { BevelRect(img, x, y, w, h, {p.stone0, p.stone1, p.stone2}); };
  block(4, 44, 20, 6);
  block(10, 28, 8, 16);
  block(6, 24, 16, 5);
  block(7, 14, 14, 10);
  img.FillRect(10, 16, 8, 6, p.flame);
  img.FillRect(12, 17, 4, 4, p.flameHot);
  // The cap's sloping sides start one pixel in from the canvas edges, which leaves room for the
  // outline at its tips.
  std::vector<P2> cap = {{1, 14}, {27, 14}, {21, 8}, {7, 8}};
  img.Polygon(cap, p.stone1);
  img.HLine(1, 26, 13, p.stone0);
  img.HLine(7, 20, 8, p.stone2);
  block(11, 3, 6, 5);
  img.Set(14, 1, p.stone1);
  img.Set(14, 2, p.stone1);
  for (int k = 0; k < 6; ++k) img.Set(5 + k * 3, 48, p.moss);
  img.Set(10, 30, p.moss);
  img.Set(11, 31, p.moss);
  img.Outline(p.o);
  return img;
}

/// A red paper lantern; glow 0..1 is the flame's brightness this frame.
Image PaperLantern(const Pal& p, float glow, int w, int h, float cy) {
  Image img(w, h);
  float cx = w / 2.0f;
  // Glow enters three times: in the ball's lightest shade, in the inner flame and in the halo's
  // alpha. At 0.6 the halo has alpha 52, at 1.0 it has 70.
  ShadedEllipse(img, cx, cy, 7, 8.5f, {p.red0, p.red, p.red, p.red.Mix(p.flame, 0.3f + 0.4f * glow)});
  for (int k = -1; k <= 1; ++k)
    img.HLine(static_cast<int>(cx - 6), static_cast<int>(cx + 5), static_cast<int>(cy + k * 4), p.red0);
  img.Ellipse(cx, cy, 2.5f, 3.5f, p.flame.Mix(p.flameHot, glow).WithAlpha(200));
  img.FillRect(static_cast<int>(cx - 4), static_cast<int>(cy - 10), 8, 2, p.o);
  img.FillRect(static_cast<int>(cx - 4), static_cast<int>(cy + 8), 8, 2, p.o);
  img.Set(static_cast<int>(cx), static_cast<int>(cy + 11), p.gold1);
  img.Set(static_cast<int>(cx), static_cast<int>(cy + 12), p.gold0);
  img.Outline(p.o);
  // The halo goes on its own canvas with the finished lantern laid over it, so the outline stays
  // on the paper and the light shows round it.
  Image halo(w, h);
  halo.Disc(cx, cy, 12, p.flame.WithAlpha(static_cast<int>(25 + 45 * glow)));
  halo.Blit(img, 0, 0);
  return halo;
}

Image Spikes(const Pal& p, int w, bool bamboo) {
  const int h = bamboo ? 22 : 16;
  Image img(w, h);
  const int step = bamboo ? 8 : 8;
  // Only whole steps of 8 are drawn: 32 pixels hold four spikes, and a width that is no multiple
  // of 8 would leave the rest of the base bare.
  for (int x = 0; x + step <= w; x += step) {
    if (bamboo) {
      // Stakes alternate between tops at y = 2 and y = 6. The two shoulders differ by 2 pixels,
      // which makes the cut look slanted.
      int top = 2 + (x / step % 2) * 4;
      std::vector<P2> stake = {{x + 1.0f, static_cast<float>(h)},
                               {x + 7.0f, static_cast<float>(h)},
                               {x + 7.0f, top + 5.0f},
                               {x + 4.0f, static_cast<float>(top)},
                               {x + 1.0f, top + 3.0f}};
      img.Polygon(stake, p.moss);
      img.VLine(x + 2, top + 4, h - 1, p.moss.Mix(p.white, 0.3f));
      img.HLine(x + 1, x + 6, h - 7, p.moss.Mix(p.o, 0.4f));
    } else {
      std::vector<P2> tri = {{x + 0.5f, h - 3.0f}, {x + step - 0.5f, h - 3.0f}, {x + step / 2.0f, 1}};
      img.Polygon(tri, p.steel);
      // The left half of the triangle is painted again in the light shade, leaving the right half
      // in shadow.
      std::vector<P2> lit = {{x + 1.5f, h - 3.0f}, {x + step / 2.0f, h - 3.0f}, {x + step / 2.0f, 2}};
      img.Polygon(lit, p.steelL);
    }
  }
  if (!bamboo)
    BevelRect(img, 0, h - 4, w, 4, {p.iron0, p.iron1, p.iron2});
  else
    BevelRect(img, 0, h - 3, w, 3, {p.wood0, p.wood1, p.wood2});
  img.Outline(p.o);
  return img;
}

Image MovingPlatform(const Pal& p, bool prop) {
  const int w = 120, h = prop ? 22 : 16;
  Image img(w, h);
  // With propellers the deck moves down six rows to make room for the masts above it; without them
  // those rows are absent and a bracket hangs below.
  const int top = prop ? 6 : 0;
  for (int i = 0; i < 6; ++i) Plank(img, i * 20, top, 20, 8, p, i);
  BevelRect(img, 0, top + 8, w, 4, {p.wood0, p.wood1, p.wood2});
  for (int bx : {0, w - 6}) {
    BevelRect(img, bx, top, 6, 12, {p.iron0, p.iron1, p.iron2});
    img.Set(bx + 2, top + 3, p.o);
    img.Set(bx + 3, top + 8, p.o);
  }
  if (prop) {
    // The masts cover x = 22 to 25 and 94 to 97, the same distance from either end.
    for (int mx : {22, w - 26}) {
      img.FillRect(mx, 0, 4, top, p.iron1);
      img.FillRect(mx - 1, 0, 6, 2, p.iron2);
    }
  } else {
    img.FillRect(w / 2 - 8, top + 12, 16, 4, p.iron1);
  }
  img.Outline(p.o);
  return img;
}

Image Propeller(const Pal& p, int frame) {
  Image img(30, 8);
  // The blade is seen from the side, so its turn shows as a change in length: half spans of 13,
  // 7.15, 1.95 and 7.15 pixels, after which it is back at full length.
  static const float span[4] = {1.0f, 0.55f, 0.15f, 0.55f};
  float s = span[frame] * 13;
  img.Ellipse(15, 3.5f, std::max(s, 1.5f), 2, frame % 2 ? p.wood1 : p.wood2);
  img.HLine(static_cast<int>(15 - s), static_cast<int>(15 + s), 3, p.wood0);
  img.Disc(15, 4, 2, p.iron1);
  img.FillRect(14, 5, 2, 3, p.iron1);
  img.Outline(p.o);
  return img;
}

Image Crate(const Pal& p) {
  Image img(28, 28);
  BevelRect(img, 0, 0, 28, 28, {p.wood0, p.wood1, p.wood2});
  for (int y = 4; y < 24; y += 5) img.HLine(3, 24, y, p.wood0);
  // The top and bottom boards come after the slats and the diagonal after the boards, so that the
  // brace lies in front.
  BevelRect(img, 0, 0, 28, 4, {p.wood0, p.wood1, p.wood2});
  BevelRect(img, 0, 24, 28, 4, {p.wood0, p.wood1, p.wood2});
  img.Capsule({3, 24}, {24, 4}, 1.2f, p.wood2);
  img.Capsule({3, 25}, {25, 4}, 0.4f, p.wood0);
  for (int c : {1, 25}) {
    img.FillRect(c, 1, 2, 2, p.iron1);
    img.FillRect(c, 25, 2, 2, p.iron1);
  }
  // The crate fills its 28 pixels to the edge, where no ring could be drawn; a margin of one pixel
  // gives Outline its place on all four sides.
  Image out(30, 30);
  out.Blit(img, 1, 1);
  out.Outline(p.o);
  return out;
}

Image Barrel(const Pal& p) {
  Image img(26, 32);
  for (int y = 1; y < 31; ++y) {
    float t = (y - 16) / 15.0f;
    // A parabola gives the bulge: half the width is 11.5 at row 16 and 9 at row 1.
    float hw = 11.5f - 2.5f * t * t;
    for (int x = static_cast<int>(13 - hw); x <= static_cast<int>(13 + hw); ++x) {
      float v = (x + 0.5f - (13 - hw)) / (2 * hw);
      Rgba c = v < 0.25f ? p.wood2 : (v > 0.75f ? p.wood0 : p.wood1);
      // The width is split into six staves, and a pixel is a seam when its right neighbour, 1 / (2
      // * hw) further on, falls into the next sixth. At hw = 11.5 the step is 0.043, so v = 0.15
      // is a seam: 0.9 and 1.16 differ once truncated.
      if (static_cast<int>(v * 6) != static_cast<int>((v + 1 / (2 * hw)) * 6)) c = p.wood0;
      img.Set(x, y, c);
    }
  }
  for (int by : {5, 25}) {
    for (int x = 0; x < 26; ++x)
      if (img.Get(x, by).a) {
        img.Set(x, by, p.iron1);
        img.Set(x, by + 1, p.iron0);
      }
  }
  img.Outline(p.o);
  return img;
}

Image Pot(const Pal& p) {
  Image img(24, 28);
  ShadedEllipse(img, 12, 16, 10, 10, {p.shrine0, p.shrine1, p.shrine1, p.shrine2});
  img.FillRect(7, 2, 10, 6, p.shrine1);
  img.FillRect(5, 1, 14, 3, p.shrine2);
  img.HLine(4, 19, 14, p.gold1);
  img.HLine(3, 20, 16, p.gold0);
  img.Outline(p.o);
  return img;
}

Image Banner(const Pal& p, int frame) {
  Image img(34, 90);
  BevelRect(img, 2, 2, 3, 88, {p.wood0, p.wood1, p.wood2});
  img.FillRect(1, 0, 5, 3, p.gold1);
  img.FillRect(5, 6, 16, 3, p.wood1);
  for (int y = 9; y < 70; ++y) {
    float wave = std::sin(y * 0.12f + frame * kPi / 2) * 1.5f;
    // The sway is scaled from 0 at the crossbar to about 1 at the hem, so the cloth hangs still at
    // the top. Truncation limits the movement to one pixel either way.
    int x1 = 5 + 20 + static_cast<int>(wave * (y - 9) / 60.0f);
    for (int x = 5; x <= x1; ++x) img.Set(x, y, x > x1 - 3 ? p.red0 : p.red);
  }
  img.Disc(15, 30, 6, p.white);
  img.Disc(15, 30, 3.5f, p.red);
  img.Outline(p.o);
  return img;
}

}  // namespace

void PropPainter::Paint(const Content& c, Atlas& a) {
  const Pal p(c);
  // The first frame is the full kick and the last the cannon at rest.
  static const float recoil[4] = {3, 2, 1, 0};
  for (int i = 0; i < 4; ++i) {
    a.Add("cannon_" + std::to_string(i), Cannon(p, recoil[i]));
    a.Add("cannon_ignite_" + std::to_string(i), Spark(p, i, 12, p.white, p.flame, p.flame0), 0.5f, 0.5f);
    a.Add("cannon_fire_" + std::to_string(i), MuzzleFlash(p, i), 1.0f, 0.5f);
    a.Add("cannon_flying_" + std::to_string(i), FlyingCannon(p, i), 0.5f, 0.5f);
    a.Add("cannon_ball_" + std::to_string(i), CannonBall(p, i), 0.5f, 0.5f);
    a.Add("wood_propeller_" + std::to_string(i), Propeller(p, i), 0.5f, 0.0f);
    static const float flicker[4] = {0.6f, 1.0f, 0.75f, 0.9f};
    a.Add("lantern_flicker_" + std::to_string(i), PaperLantern(p, flicker[i], 26, 30, 15), 0.5f, 0.5f);
    // The moving lantern: the lantern under a little rotor, and its glow drawn over it.
    Image ml(26, 40);
    ml.Blit(PaperLantern(p, 0.8f, 26, 30, 15), 0, 10);
    Image rotor = Propeller(p, i);
    // The crop drops four columns on either side of the 30-pixel rotor. Its hub moves from x = 15
    // to 15 - 4 + 2 = 13, the middle of the 26-pixel canvas.
    ml.Blit(rotor.Crop(4, 0, 22, 8), 2, 0);
    ml.FillRect(12, 7, 2, 5, p.o);
    a.Add("lantern_propeller_" + std::to_string(i), ml, 0.5f, 0.5f);
    Image glow(26, 40);
    // The glow has the same 26 x 40 canvas as the moving lantern, and (13, 25) is the lantern's
    // centre there: 15 plus the offset of 10. Drawn at the same spot, the two pictures line up.
    glow.Disc(13, 25, 12 + (i % 2) * 1.5f, p.flame.WithAlpha(40 + 15 * (i % 3)));
    glow.Disc(13, 25, 5, p.flameHot.WithAlpha(70 + 30 * (i % 2)));
    a.Add("lantern_prop_flicker_" + std::to_string(i), glow, 0.5f, 0.5f);
    a.Add("banner_" + std::to_string(i), Banner(p, i), 0.1f, 0.0f);
  }
  for (int i = 0; i < 6; ++i) a.Add("scroll_" + std::to_string(i), Scroll(p, i), 0.5f, 0.5f);
  // 22 is the planks' top row and 36 the picture's height in Bridge, so this is the deck's height
  // measured from the bottom, 0.389. It has to change with either number.
  a.Add("bridge", Bridge(p, false), 0.5f, 1.0f - 22.0f / 36.0f);
  a.Add("bridge_broken", Bridge(p, true), 0.5f, 1.0f - 22.0f / 36.0f);
  for (int i = 0; i < 3; ++i) {
    // The loose plank gets a margin of one pixel for its outline, unlike those inside the bridge.
    Image plank(21, 10);
    Plank(plank, 1, 1, 19, 8, p, i);
    plank.Outline(p.o);
    a.Add("bridge_plank_" + std::to_string(i), plank, 0.5f, 0.5f);
  }
  a.Add("shrine_back", Shrine(p, 0, false));
  a.Add("shrine_front", Shrine(p, 1, false));
  a.Add("shrine_back_highlight", Shrine(p, 0, true));
  a.Add("shrine_front_highlight", Shrine(p, 1, true));
  a.Add("stone_lantern", StoneLantern(p));
  // Numbers 0 to 2 are steel at widths 32, 64 and 96; 3 and 4 are bamboo at 32 and 64.
  a.Add("spikes_0", Spikes(p, 32, false));
  a.Add("spikes_1", Spikes(p, 64, false));
  a.Add("spikes_2", Spikes(p, 96, false));
  a.Add("spikes_3", Spikes(p, 32, true));
  a.Add("spikes_4", Spikes(p, 64, true));
  a.Add("moving_platform", MovingPlatform(p, false), 0.5f, 0.5f);
  a.Add("wood_prop", MovingPlatform(p, true), 0.5f, 0.5f);
  a.Add("crate", Crate(p));
  a.Add("barrel", Barrel(p));
  a.Add("pot", Pot(p));
}

}  // namespace artgen
