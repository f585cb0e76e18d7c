/*
 * Draws the interface sprites in code from the named colours in Content and adds them to two
 * atlases: lightning goes to the background atlas and everything else to the interface atlas.
 * Paint builds one Ui palette, and the helpers take it and return finished images, which other
 * helpers may blit into larger ones, such as a glyph on a badge or a finger in a swipe card.
 * Within a helper the order of drawing matters, because later shapes cover earlier ones and the
 * outline is normally put on once the silhouette is complete. Sprites are stored by name together
 * with a pivot.
 */
#include "UiPainter.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "Paint.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;

// The palette passed to every helper. It keeps a reference to the Content, which therefore has to
// outlive it; Paint holds both for the length of one call.
struct Ui {
  const Content& c;
  Rgba o, white, gold0, gold1, gold2;
  explicit Ui(const Content& content)
      : c(content),
        o(content.Color("outline")),
        white(content.Color("white")),
        gold0(content.Color("gold_dark")),
        gold1(content.Color("gold")),
        gold2(content.Color("gold_light")) {}
  // Builds a ramp from three related colour names, so "ui_red" needs "ui_red_dark" and
  // "ui_red_light" beside it. Callers rely on the order: index 0 is dark and index 2 is light.
  Ramp R(const std::string& base) const { return {c.Color(base + "_dark"), c.Color(base), c.Color(base + "_light")}; }
};

/// A rounded rectangle filled with a vertical ramp, outlined.
void RoundBox(Image& img, int x, int y, int w, int h, int r, const Ramp& ramp, Rgba outline, bool outlined = true) {
  // The outline at the end is applied to the whole image, not just to this box. Callers that go on
  // to add shapes pass false for outlined and draw the outline themselves when the silhouette is
  // done.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // dx and dy measure how far the pixel lies outside the box shrunk by r on each side, and are
      // zero along the straight edges. With w = 10 and r = 3, column 0 gives 3 and column 9 gives
      // 9 - 6 = 3, so a corner pixel has 9 + 9 > 9 and is left out.
      int dx = std::max({r - i, i - (w - 1 - r), 0}), dy = std::max({r - j, j - (h - 1 - r), 0});
      if (dx * dx + dy * dy > r * r) continue;
      // t runs from 1 on the top row to 0 on the bottom row, which becomes a ramp position from
      // 0.95 down to 0.10. The max keeps a box one row high from dividing by zero.
      float t = 1.0f - static_cast<float>(j) / std::max(1, h - 1);
      img.Set(x + i, y + j, RampAt(ramp, t * 0.85f + 0.1f, x + i, y + j, false));
    }
  if (outlined) img.Outline(outline);
}

// Both states keep the same face height and bottom edge, so swapping the sprites only moves the
// face. For h = 32 the raised face covers rows 1 to 27 with a 3 row dark lip below it; the pressed
// face covers rows 3 to 29 with a 1 row lip.
Image Button(const Ui& u, const std::string& color, bool pressed, int w, int h) {
  Image img(w, h);
  Ramp r = u.R(color);
  int drop = pressed ? 1 : 3;
  int top = pressed ? 3 : 1;
  Image base(w, h);
  // The dark box goes down first at full height. The face drawn over it is shorter by drop rows,
  // and what remains visible at the bottom is the lip.
  RoundBox(base, 1, top, w - 2, h - top - 1, 4, {r[0], r[0], r[0]}, u.o, false);
  RoundBox(base, 1, top, w - 2, h - top - 1 - drop, 4, r, u.o, false);
  base.HLine(5, w - 6, top + 1, r[2].Mix(u.white, 0.4f));
  base.Outline(u.o);
  img.Blit(base, 0, 0);
  return img;
}

Image Panel(const Ui& u, const Ramp& frame, const Ramp& inner, int w, int h, int border) {
  Image img(w, h);
  RoundBox(img, 1, 1, w - 2, h - 2, 5, frame, u.o, false);
  // The stripes cross the whole panel, but the inner box drawn next hides the middle, so they show
  // only on the frame. The inner box must stay after them.
  for (int y = 3; y < h - 3; y += 4) img.HLine(3, w - 4, y, frame[0].Mix(frame[1], 0.6f));
  RoundBox(img, border, border, w - 2 * border, h - 2 * border, 3, inner, u.o, false);
  // Gold corner studs.
  for (int cx : {4, w - 5})
    for (int cy : {4, h - 5}) {
      img.Disc(cx + 0.5f, cy + 0.5f, 2, u.gold1);
      img.Set(cx, cy, u.gold2);
    }
  Image out = img;
  out.Outline(u.o);
  // Inner edge shadow.
  for (int x = border; x < w - border; ++x) out.Set(x, border, inner[0]);
  return out;
}

// The shape is laid out for 16 pixels and scaled by k, so a size of 20 multiplies every coordinate
// by 1.25. The empty heart uses the same grey for body and rim and skips the highlights, which
// leaves it flat.
Image Heart(const Ui& u, bool full, int s) {
  Image img(s, s);
  Ramp r = full ? Ramp{u.c.Color("heart_dark"), u.c.Color("heart"), u.c.Color("heart_light")}
                : Ramp{u.c.Color("ui_grey_dark"), u.c.Color("ui_grey_dark"), u.c.Color("ui_grey")};
  float k = s / 16.0f;
  Image shape(s, s);
  shape.Disc(5.2f * k, 5.5f * k, 3.6f * k, r[1]);
  shape.Disc(10.8f * k, 5.5f * k, 3.6f * k, r[1]);
  shape.Polygon({{1.8f * k, 6.6f * k}, {14.2f * k, 6.6f * k}, {8 * k, 14 * k}}, r[1]);
  shape.RimShade(0, 1, r[0]);
  shape.RimShade(1, 0, r[0]);
  if (full) {
    // The three highlight pixels form a small corner on the left lobe. At size 16 they are (4,4),
    // (4,5) and (5,4); at size 14 truncation moves them to (3,3), (3,4) and (4,3), still three
    // separate pixels.
    shape.Set(static_cast<int>(4 * k), static_cast<int>(4 * k), u.white);
    shape.Set(static_cast<int>(4 * k), static_cast<int>(5 * k), r[2]);
    shape.Set(static_cast<int>(5 * k), static_cast<int>(4 * k), r[2]);
  }
  shape.Outline(u.o);
  img.Blit(shape, 0, 0);
  return img;
}

Image Gem(const Ui& u, int s) {
  Image img(s, s);
  float c = s / 2.0f;
  Rgba g0 = u.c.Color("gem_dark"), g1 = u.c.Color("gem"), g2 = u.c.Color("gem_light");
  // The whole diamond is filled with the middle tone, then the upper right facet is covered with
  // light and the lower right one with dark. The left half keeps the base colour.
  img.Polygon({{c, 1.5f}, {s - 2.0f, c - 1}, {c, s - 1.5f}, {2, c - 1}}, g1);
  img.Polygon({{c, 1.5f}, {s - 2.0f, c - 1}, {c, c - 1}}, g2);
  img.Polygon({{c, c - 1}, {s - 2.0f, c - 1}, {c, s - 1.5f}}, g0);
  img.HLine(2, s - 3, static_cast<int>(c - 1), g2);
  img.Set(static_cast<int>(c - 2), 4, u.white);
  img.Outline(u.o);
  return img;
}

Image Coin(const Ui& u, int s) {
  Image img(s, s);
  float c = s / 2.0f;
  ShadedEllipse(img, c, c, c - 1.5f, c - 1.5f, {u.gold0, u.gold1, u.gold1, u.gold2});
  // The flat face is 2 pixels smaller in radius than the shaded disc below it, so the shading
  // survives only as a rim.
  img.Ellipse(c, c, c - 3.5f, c - 3.5f, u.gold1);
  // The square in the middle is 3 pixels wide at every size; it does not grow with the coin.
  img.FillRect(static_cast<int>(c - 1.5f), static_cast<int>(c - 1.5f), 3, 3, u.o);
  img.Set(static_cast<int>(c - 4), static_cast<int>(c - 4), u.white);
  img.Outline(u.o);
  return img;
}

// The value of open goes from 0 for shut to 1 for fully open, and the kind chooses the colours:
// any kind other than "tutorial" and "level1" gets the purple body. The layers are box, light, lid
// and lock plate, in that order, so the lid covers part of the rays.
Image Chest(const Ui& u, const std::string& kind, float open) {
  const int w = 40, h = 36;
  Image img(w, h);
  Ramp body = kind == "tutorial" ? Ramp{u.c.Color("wood_dark"), u.c.Color("wood"), u.c.Color("wood_light")}
              : kind == "level1"
                  ? Ramp{u.c.Color("ui_red_dark"), u.c.Color("ui_red"), u.c.Color("ui_red_light")}
                  : Ramp{u.c.Color("ui_purple_dark"), u.c.Color("ui_purple"), u.c.Color("ui_purple_light")};
  Ramp trim = kind == "tutorial" ? Ramp{u.c.Color("iron_dark"), u.c.Color("iron"), u.c.Color("iron_light")}
                                 : Ramp{u.gold0, u.gold1, u.gold2};
  // Box.
  BevelRect(img, 3, 18, w - 6, 16, body);
  img.FillRect(3, 22, w - 6, 2, trim[1]);
  img.FillRect(3, 31, w - 6, 2, trim[0]);
  img.FillRect(8, 18, 3, 16, trim[1]);
  img.FillRect(w - 11, 18, 3, 16, trim[1]);
  // Lid: a half cylinder that lifts and tips back as `open` goes to 1.
  float lift = open * 10;
  // Light shows only above 0.5 and the lock plate only below it, so the two never appear together.
  // Five rays fan out from the mouth at (20, 16) to x = 8, 14, 20, 26 and 32, the middle one
  // reaching highest.
  if (open > 0.5f) {
    img.FillRect(6, 16, w - 12, 3, u.gold2.Mix(u.white, 0.5f));
    for (int k = 0; k < 5; ++k)
      img.Capsule({w / 2.0f, 16}, {w / 2.0f + (k - 2) * 6.0f, 2.0f + std::abs(k - 2) * 3}, 0.8f,
                  u.gold2.WithAlpha(170));
  }
  for (int y = 0; y < 10; ++y) {
    float t = y / 9.0f;
    // A quarter sine rounds the lid's shoulders: the inset is 3 on the top row, giving columns 6
    // to 33, and 0 on the bottom row, giving columns 3 to 36, the full width of the box.
    int inset = static_cast<int>(std::round(3 - 3 * std::sin(t * kPi / 2)));
    // A shut lid fills rows 8 to 17, right above the box at row 18. Fully open it is 10 rows
    // higher, so its first two rows land at y = -2 and -1 and depend on Set accepting coordinates
    // outside the image.
    for (int x = 3 + inset; x < w - 3 - inset; ++x)
      img.Set(x, static_cast<int>(8 + y - lift), RampAt(body, 1.0f - t * 0.6f, x, y, false));
  }
  img.FillRect(3, static_cast<int>(17 - lift), w - 6, 2, trim[0]);
  // The lid's straps use the same columns as those on the box, so they join up when the chest is
  // shut.
  img.FillRect(8, static_cast<int>(8 - lift), 3, 10, trim[1]);
  img.FillRect(w - 11, static_cast<int>(8 - lift), 3, 10, trim[1]);
  // Lock plate.
  if (open < 0.5f) {
    // The plate spans rows 16 to 22 and so bridges the seam between lid and box. It does not move
    // with the lid, though it is still drawn at a small opening such as 0.3.
    BevelRect(img, w / 2 - 3, 16, 6, 7, trim);
    img.Set(w / 2, 19, u.o);
    img.Set(w / 2, 20, u.o);
  }
  img.Outline(u.o);
  return img;
}

Image Lock(const Ui& u, int s) {
  Image img(s, s);
  Ramp g{u.gold0, u.gold1, u.gold2};
  // The shackle is a half circle of overlapping discs, one every 4 degrees. The sine is subtracted
  // because y grows downwards, and the body drawn next hides both ends.
  for (int a = 0; a <= 180; a += 4) {
    float r = a * kPi / 180;
    img.Disc(s / 2.0f + std::cos(r) * s * 0.22f, s * 0.42f - std::sin(r) * s * 0.22f, 1.0f, u.c.Color("steel"));
  }
  BevelRect(img, static_cast<int>(s * 0.2f), static_cast<int>(s * 0.42f), static_cast<int>(s * 0.6f),
            static_cast<int>(s * 0.48f), g);
  img.FillRect(s / 2 - 1, static_cast<int>(s * 0.55f), 2, 3, u.o);
  img.Outline(u.o);
  return img;
}

Image Gear(const Ui& u, int s) {
  Image img(s, s);
  float c = s / 2.0f;
  Rgba m = u.c.Color("steel"), d = u.c.Color("steel_dark"), l = u.c.Color("steel_light");
  // The teeth are eight spokes from the centre. The disc drawn over them covers 0.62 of the half
  // size, so only their outer ends stick out.
  for (int k = 0; k < 8; ++k) {
    float a = k * kPi / 4;
    img.Capsule({c, c}, {c + std::cos(a) * (c - 1.5f), c + std::sin(a) * (c - 1.5f)}, 1.4f, m);
  }
  ShadedEllipse(img, c, c, c * 0.62f, c * 0.62f, {d, m, m, l});
  img.Disc(c, c, c * 0.25f, d);
  img.Outline(u.o);
  return img;
}

/// Simple glyph icons on a tile: "pause", "play", "close", "back", "check", "video", "help",
/// "sound", "music", "timer", "store", "leaderboard", "star", "distance", "new".
Image Glyph(const Ui& u, const std::string& g, int s, bool off = false) {
  // A name that matches no branch gives a fully transparent icon without any error, so a name
  // added to the list in Paint needs a branch here too. The off flag is read only by "sound" and
  // "music".
  Image img(s, s);
  const Rgba w = u.white, gold = u.gold1;
  const float c = s / 2.0f;
  if (g == "pause") {
    // Two bars 4 pixels wide with a 2 pixel gap: at size 20 they take columns 5 to 8 and 11 to 14.
    img.FillRect(static_cast<int>(c - 5), 4, 4, s - 8, w);
    img.FillRect(static_cast<int>(c + 1), 4, 4, s - 8, w);
  } else if (g == "play") {
    img.Polygon({{c - 4, 4}, {c + 6, c}, {c - 4, s - 4.0f}}, w);
  } else if (g == "close") {
    img.Capsule({5, 5}, {s - 5.0f, s - 5.0f}, 1.6f, w);
    img.Capsule({s - 5.0f, 5}, {5, s - 5.0f}, 1.6f, w);
  } else if (g == "back") {
    img.Polygon({{4, c}, {c, 4}, {c, s - 4.0f}}, w);
    img.FillRect(static_cast<int>(c), static_cast<int>(c - 2), static_cast<int>(c - 4), 5, w);
  } else if (g == "check") {
    img.Capsule({4, c}, {c - 2, s - 5.0f}, 1.6f, w);
    img.Capsule({c - 2, s - 5.0f}, {s - 4.0f, 5}, 1.6f, w);
  } else if (g == "video") {
    BevelRect(img, 2, 5, s - 9, s - 10, u.R("ui_grey"));
    img.Polygon({{s - 7.0f, c}, {s - 2.0f, c - 4}, {s - 2.0f, c + 4}}, u.c.Color("ui_grey_light"));
    img.Polygon({{c - 4, c - 3}, {c + 1, c}, {c - 4, c + 3}}, w);
  } else if (g == "help") {
    // With y pointing down, the angles run clockwise on screen: 200 is on the left just above the
    // arc's centre, 270 the top, and 420, the same as 60, the lower right. That makes the hook of
    // the question mark; the stem and dot follow below.
    for (int a = 200; a <= 420; a += 6) {
      float r = a * kPi / 180;
      img.Disc(c + std::cos(r) * 4, c - 3 + std::sin(r) * 4, 1.3f, w);
    }
    img.Capsule({c, c + 1}, {c, c + 3}, 1.3f, w);
    img.Disc(c, s - 4.0f, 1.4f, w);
  } else if (g == "sound" || g == "music") {
    if (g == "sound") {
      img.FillRect(3, static_cast<int>(c - 3), 4, 7, w);
      img.Polygon({{6, c - 3}, {c + 1, 3}, {c + 1, s - 3.0f}, {6, c + 4}}, w);
      // The muted speaker loses its sound waves as well as getting the red slash, while the note
      // stays whole under the slash.
      if (!off)
        for (int k = 0; k < 2; ++k)
          for (int a = -50; a <= 50; a += 8) {
            float r = a * kPi / 180;
            img.Disc(c + 1 + std::cos(r) * (4 + k * 3), c + std::sin(r) * (4 + k * 3), 0.7f, w);
          }
    } else {
      img.Disc(c - 3, s - 5.0f, 2.6f, w);
      img.Disc(c + 5, s - 7.0f, 2.6f, w);
      img.Capsule({c - 1, s - 5.0f}, {c - 1, 4}, 0.8f, w);
      img.Capsule({c + 7, s - 7.0f}, {c + 7, 3}, 0.8f, w);
      img.Capsule({c - 1, 4}, {c + 7, 3}, 1.2f, w);
    }
    if (off) img.Capsule({3, s - 3.0f}, {s - 3.0f, 3}, 1.3f, u.c.Color("ui_red"));
  } else if (g == "timer") {
    // The blue disc is 2 pixels smaller in radius than the white one, which leaves a white rim
    // around the dial. The hands have to come after both.
    img.Disc(c, c + 1, c - 2, w);
    img.Disc(c, c + 1, c - 4, u.c.Color("ui_blue_dark"));
    img.Capsule({c, c + 1}, {c, c - 4}, 0.7f, w);
    img.Capsule({c, c + 1}, {c + 3, c + 2}, 0.7f, w);
    img.FillRect(static_cast<int>(c - 2), 0, 5, 2, w);
  } else if (g == "store") {
    img.Polygon({{3, 7}, {s - 3.0f, 7}, {s - 5.0f, s - 3.0f}, {5, s - 3.0f}}, gold);
    for (int a = 0; a <= 180; a += 6) {
      float r = a * kPi / 180;
      img.Disc(c + std::cos(r) * 4, 7 - std::sin(r) * 4, 0.8f, w);
    }
  } else if (g == "leaderboard") {
    // The three bars differ in height but all end at the same base line, 2 pixels above the
    // bottom: s - 9 + 7, s - 14 + 12 and s - 7 + 5 each give s - 2.
    img.FillRect(2, s - 9, 5, 7, u.c.Color("steel"));
    img.FillRect(static_cast<int>(c - 2), s - 14, 5, 12, gold);
    img.FillRect(s - 7, s - 7, 5, 5, u.c.Color("bronze"));
  } else if (g == "star" || g == "new") {
    std::vector<P2> pts;
    for (int k = 0; k < 10; ++k) {
      // Ten corners 36 degrees apart alternate between the full radius and 0.45 of it, starting
      // straight up. At size 20 the radii are 8.5 and about 3.8.
      float r = (k % 2 ? 0.45f : 1.0f) * (c - 1.5f), a = -kPi / 2 + k * kPi / 5;
      pts.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
    }
    img.Polygon(pts, g == "new" ? u.c.Color("ui_red") : gold);
    if (g == "new") img.Disc(c, c, 2, w);
  } else if (g == "distance") {
    img.Capsule({3, s - 4.0f}, {s - 3.0f, s - 4.0f}, 0.8f, w);
    img.FillRect(4, 3, 2, s - 6, w);
    img.Polygon({{6, 3}, {s - 4.0f, 6}, {6, 10}}, u.c.Color("ui_red"));
  }
  img.Outline(u.o);
  return img;
}

/// Small pictures of the game's things for upgrade and mission icons: "shuriken", "slide",
/// "seeker", "magnet", "scroll", "bridge", "shrine", "enemy", "flag", "endless".
Image MiniIcon(const Ui& u, const std::string& m, int s) {
  // As with the glyphs, an unknown name yields an empty image rather than an error.
  Image img(s, s);
  const float c = s / 2.0f;
  const Content& k = u.c;
  if (m == "shuriken") {
    // Each blade is two triangles meeting along the line from centre to tip, one dark and one
    // light, which gives it a folded look. The roots lie 45 degrees to either side of the tip, so
    // neighbouring blades meet.
    for (int i = 0; i < 4; ++i) {
      float a = (45 + i * 90) * kPi / 180, h = kPi / 4;
      img.Polygon({{c, c},
                   {c + std::cos(a - h) * 2.5f, c + std::sin(a - h) * 2.5f},
                   {c + std::cos(a) * (c - 1), c + std::sin(a) * (c - 1)}},
                  k.Color("steel_dark"));
      img.Polygon({{c, c},
                   {c + std::cos(a) * (c - 1), c + std::sin(a) * (c - 1)},
                   {c + std::cos(a + h) * 2.5f, c + std::sin(a + h) * 2.5f}},
                  k.Color("steel_light"));
    }
    img.Set(static_cast<int>(c), static_cast<int>(c), {});
  } else if (m == "slide") {
    for (int i = 0; i < 3; ++i) img.HLine(1, static_cast<int>(c - 1 + i), 5 + i * 3, u.white);
    img.Polygon({{c, 4}, {s - 2.0f, c}, {c, s - 4.0f}}, u.white);
    img.FillRect(static_cast<int>(c - 3), static_cast<int>(c - 2), 4, 5, u.white);
  } else if (m == "seeker") {
    ShadedEllipse(img, c, c, c - 2, c - 2,
                  {k.Color("ui_purple_dark"), k.Color("seeker_purple"), k.Color("seeker_light")});
    img.Capsule({c - 3, c}, {c + 3, c}, 0.5f, u.white);
    img.Capsule({c, c - 3}, {c, c + 3}, 0.5f, u.white);
  } else if (m == "magnet") {
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        // The horseshoe is tested pixel by pixel around a point one row above the middle: a half
        // ring between radius 2 and 6 on top, and two straight legs of the same thickness below.
        // At size 16 the legs fill rows 7 to 12, and from row 10 they turn to steel for the poles.
        float dx = x + 0.5f - c, dy = y + 0.5f - (c - 1), d = std::hypot(dx, dy);
        bool arc = dy <= 0 && d >= 2 && d <= 6;
        bool legs = dy > 0 && dy < 6 && std::fabs(dx) >= 2 && std::fabs(dx) <= 6;
        if (arc || legs) img.Set(x, y, dy > 3 ? k.Color("steel_light") : k.Color("magnet_red"));
      }
  } else if (m == "scroll") {
    img.FillRect(4, static_cast<int>(c - 4), s - 8, 8, k.Color("paper"));
    img.FillRect(4, static_cast<int>(c + 2), s - 8, 2, k.Color("paper_dark"));
    img.FillRect(2, static_cast<int>(c - 5), 2, 10, k.Color("wood"));
    img.FillRect(s - 4, static_cast<int>(c - 5), 2, 10, k.Color("wood"));
    img.FillRect(static_cast<int>(c - 1), static_cast<int>(c - 4), 2, 8, k.Color("lantern_red"));
  } else if (m == "bridge") {
    // The sine is added to y, which grows downwards, so the rope sags by up to 2 pixels in the
    // middle. The planks are 3 pixels wide at a step of 4, leaving a 1 pixel gap, and the posts go
    // on last to cover the ends.
    for (int x = 1; x < s - 1; ++x)
      img.Set(x, static_cast<int>(c - 3 + std::sin((x - 1) / float(s - 2) * kPi) * 2), k.Color("rope"));
    for (int x = 1; x < s - 1; x += 4) img.FillRect(x, static_cast<int>(c + 1), 3, 3, k.Color("wood_light"));
    img.FillRect(1, 4, 2, s - 6, k.Color("wood"));
    img.FillRect(s - 3, 4, 2, s - 6, k.Color("wood"));
  } else if (m == "shrine") {
    img.FillRect(2, 4, s - 4, 2, k.Color("shrine_red"));
    img.FillRect(4, 8, s - 8, 2, k.Color("shrine_red"));
    img.FillRect(5, 4, 2, s - 6, k.Color("shrine_red_dark"));
    img.FillRect(s - 7, 4, 2, s - 6, k.Color("shrine_red_dark"));
    img.HLine(1, s - 2, 3, k.Color("outline"));
  } else if (m == "enemy") {
    ShadedEllipse(img, c, c + 1, c - 3, c - 3,
                  {k.Color("oni_skin_dark"), k.Color("oni_skin"), k.Color("oni_skin_light")});
    img.Capsule({c - 3, c - 4}, {c - 5, 1}, 0.8f, k.Color("oni_horn"));
    img.Capsule({c + 3, c - 4}, {c + 5, 1}, 0.8f, k.Color("oni_horn"));
    img.Set(static_cast<int>(c - 2), static_cast<int>(c), k.Color("gold_light"));
    img.Set(static_cast<int>(c + 2), static_cast<int>(c), k.Color("gold_light"));
    img.HLine(static_cast<int>(c - 2), static_cast<int>(c + 2), static_cast<int>(c + 3), k.Color("outline"));
  } else if (m == "flag") {
    img.FillRect(4, 2, 2, s - 3, k.Color("wood"));
    img.FillRect(6, 3, s - 9, 9, k.Color("lantern_red"));
    img.Disc(6 + (s - 9) / 2.0f, 7.5f, 2, u.white);
  } else if (m == "endless") {
    // A figure of eight: the curve passes through the centre at 0 and again at 180 degrees. At
    // size 20 it reaches 8 pixels sideways but only 3 up and down, because sine times cosine peaks
    // at one half.
    for (int a = 0; a < 360; a += 5) {
      float r = a * kPi / 180;
      float x = std::sin(r) * (c - 2), y = std::sin(r) * std::cos(r) * (c - 4);
      img.Disc(c + x, c + y, 1.1f, u.gold1);
    }
  }
  img.Outline(u.o);
  return img;
}

/// An icon on a round badge of the given colour.
Image Badge(const Ui& u, const Image& icon, const std::string& color, int s) {
  // The outline goes on the disc before the icon is placed, as the icon already carries its own.
  // Whole number division centres it: a 16 pixel icon on a 26 pixel badge starts at 5.
  Image img(s, s);
  ShadedEllipse(img, s / 2.0f, s / 2.0f, s / 2.0f - 1.2f, s / 2.0f - 1.2f, u.R(color));
  img.Outline(u.o);
  img.Blit(icon, (s - icon.w()) / 2, (s - icon.h()) / 2);
  return img;
}

// With frame set this draws the empty trough, otherwise the filling. The frame's border is 2
// pixels on each side, so a 104 x 12 frame holds a 100 x 8 filling exactly; change the sizes in
// Paint together.
Image Bar(const Ui& u, const std::string& color, int w, int h, bool frame) {
  Image img(w, h);
  if (frame) {
    RoundBox(img, 0, 0, w, h, 2, u.R("ui_grey"), u.o, false);
    img.FillRect(2, 2, w - 4, h - 4, u.c.Color("ui_grey_dark").Mix(u.o, 0.5f));
    img.Outline(u.o);
    return img;
  }
  Ramp r = u.R(color);
  // The colour depends on the row alone, so every column is the same. For h = 8, row 0 is the
  // bright edge, rows 1 to 3 are light, 4 and 5 the middle tone, and 6 and 7 dark.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.Set(x, y, y == 0 ? r[2].Mix(u.white, 0.3f) : (y >= h - 2 ? r[0] : (y < h / 2 ? r[2] : r[1])));
  return img;
}

// dy moves the hand down inside a fixed 24 x 30 image, so frames with different dy stay aligned on
// the same pivot.
Image Finger(const Ui& u, float dy, bool press) {
  Image img(24, 30);
  Rgba skin = u.c.Color("skin"), skinD = u.c.Color("skin_dark");
  float y = 6 + dy;
  img.Capsule({10, y + 2}, {10, y + 14}, 2.6f, skin);
  img.Ellipse(13, y + 18, 7, 6, skin);
  img.Capsule({16, y + 12}, {16, y + 16}, 2.2f, skin);
  img.Capsule({19, y + 13}, {19, y + 17}, 2.0f, skin);
  img.RimShade(1, 0, skinD);
  img.Outline(u.o);
  if (press) {
    // The ring is centred on the fingertip and drawn on its own image, then the finished hand is
    // laid over it. This keeps the ring behind the finger and free of the outline.
    Image ring(24, 30);
    for (int a = 0; a < 360; a += 10)
      ring.Set(static_cast<int>(10 + std::cos(a * kPi / 180) * 6), static_cast<int>(y + std::sin(a * kPi / 180) * 3),
               u.white);
    ring.Blit(img, 0, 0);
    return ring;
  }
  return img;
}

Image SwipeHint(const Ui& u, float t, int dir) {
  // A finger that travels up (dir -1) or down (dir 1) leaving a fading arrow trail.
  Image img(28, 48);
  // Both directions use the same stretch of the image: up goes from 22 to 4 and down from 4 to 22
  // as t goes from 0 to 1. The hand's image is placed 4 rows higher, between 0 and 18, and at 30
  // rows tall it just fits the 48 available.
  float start = dir < 0 ? 22 : 4, travel = 18.0f * t * dir;
  for (int k = 0; k < 6; ++k) {
    float ty = start + 10 + (travel * k / 6.0f);
    // Dots nearer the finger are smaller but more opaque, with alpha rising from 60 to 185. At t =
    // 0 all six would fall on one spot, so they are left out until the finger has moved.
    if (t > 0.1f) img.Disc(12, ty, 2.2f - k * 0.2f, u.white.WithAlpha(60 + k * 25));
  }
  if (t > 0.5f) {
    float ay = start + 10 + travel - dir * 2;
    img.Polygon({{12, ay + dir * -6.0f}, {7, ay}, {17, ay}}, u.white);
  }
  // The offset of 2 puts the fingertip, at x = 10 in its own image, in line with the trail at x =
  // 12.
  img.Blit(Finger(u, 0, false), 2, static_cast<int>(start + travel - 4));
  return img;
}

/// The tutorial's first card: a phone held sideways in both hands, a thumb on each half.
Image HoldCard(const Ui& u) {
  Image img(48, 34);
  Rgba skin = u.c.Color("skin"), skinD = u.c.Color("skin_dark");
  RoundBox(img, 6, 6, 36, 22, 3, u.R("ui_grey"), u.o);
  img.FillRect(10, 9, 28, 16, u.c.Color("ui_grey_dark").Mix(u.white, 0.25f));
  img.FillRect(24, 9, 1, 16, u.white.WithAlpha(120));  // the two halves
  for (int side : {0, 1}) {
    // Each thumb gets its own image so that its rim shading and outline follow the thumb alone,
    // which also gives it a clear edge where it overlaps the phone.
    Image thumb(48, 34);
    const float x = side ? 36.0f : 12.0f, lean = side ? 3.0f : -3.0f;
    thumb.Capsule({x - lean, 30}, {x, 18}, 3.2f, skin);
    thumb.Ellipse(side ? 44 : 4, 28, 4, 6, skin);
    thumb.RimShade(1, 0, skinD);
    thumb.Outline(u.o);
    img.Blit(thumb, 0, 0);
  }
  return img;
}

/// A swipe card: the finger at the end of its stroke with `arrows` heads on the trail (two for
/// the jump card: jump, then again in the air).
Image SwipeCard(const Ui& u, int dir, int arrows) {
  Image img = SwipeHint(u, 1.0f, dir);
  Image out(40, 48);
  // The stroke is shifted right by 10 to leave a column for the arrow heads. For an upward swipe
  // their bases lie at y = 10 and 19, for a downward one the first is at 38.
  out.Blit(img, 10, 0);
  for (int k = 0; k < arrows; ++k) {
    const float ay = dir < 0 ? 10.0f + k * 9.0f : 38.0f - k * 9.0f;
    out.Polygon({{6, ay + dir * 5.0f}, {1, ay}, {11, ay}}, u.gold1);
  }
  out.Outline(u.o);
  return out;
}

/// The throw card: a tap with its ring and a shuriken leaving it.
Image TapCard(const Ui& u) {
  Image out(40, 34);
  out.Blit(Finger(u, 2.0f, true), 0, 2);
  for (int k = 0; k < 4; ++k) {
    const float a = k * kPi / 2 + kPi / 4;
    // Each blade's third corner is turned by 0.6 radians from its tip at a shorter radius, which
    // gives the star a pinwheel slant. Its centre at y = 10 is level with the tap ring: 6 + 2
    // inside the finger image, plus the blit offset of 2.
    out.Polygon({{32, 10},
                 {32 + std::cos(a) * 6.0f, 10 + std::sin(a) * 6.0f},
                 {32 + std::cos(a + 0.6f) * 2.5f, 10 + std::sin(a + 0.6f) * 2.5f}},
                u.c.Color("ui_grey"));
  }
  out.Disc(32, 10, 1.2f, u.o);
  for (int k = 0; k < 3; ++k) out.Disc(24 - k * 3.5f, 14 + k * 1.5f, 1.0f - k * 0.2f, u.white.WithAlpha(200 - k * 50));
  out.Outline(u.o);
  return out;
}

// Renders the title with SDL_ttf, which must be initialised before this is called. Every failure
// returns a blank 200 x 48 image, so the atlas still receives a logo entry; only a font that
// cannot be opened is also reported as a data error.
Image Logo(const Ui& u, const std::filesystem::path& fontPath) {
  TTF_Font* font = TTF_OpenFont(fontPath.string().c_str(), 30);
  if (!font) {
    u.c.DataError(fontPath.string(), "", "cannot open the title font; the logo is drawn without letters");
    Image img(200, 48);
    return img;
  }
  TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  SDL_Color white{255, 255, 255, 255};
  // Solid rendering has no smoothed edges, so each pixel is either letter or background, and the
  // recolouring below needs no blending.
  SDL_Surface* s = TTF_RenderUTF8_Solid(font, "TOBIKAGE", white);
  TTF_CloseFont(font);
  if (!s) return Image(200, 48);
  // RGBA32 puts the bytes in memory as red, green, blue, alpha on any byte order, which is why
  // p[3] below is the alpha. The source surface can be freed before the null check because the
  // converted one is a separate copy.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!conv) return Image(200, 48);
  const int pad = 6;
  Image text(conv->w + pad * 2, conv->h + pad * 2);
  for (int y = 0; y < conv->h; ++y)
    for (int x = 0; x < conv->w; ++x) {
      // Rows are stepped by pitch rather than by width times 4, since a surface may have padding
      // at the end of each row.
      const auto* p = static_cast<const std::uint8_t*>(conv->pixels) + y * conv->pitch + x * 4;
      if (p[3] > 0) {
        // Three hard bands of gold: light for the top 35 percent of the text surface, the middle
        // tone down to 62 percent, and dark below.
        float t = static_cast<float>(y) / conv->h;
        Rgba col = t < 0.35f ? u.gold2 : (t < 0.62f ? u.gold1 : u.gold0);
        text.Set(x + pad, y + pad, col);
      }
    }
  SDL_FreeSurface(conv);
  int bx, by, bw, bh;
  text.OpaqueBounds(bx, by, bw, bh);
  // The letters are cut out with a 3 pixel margin so that both outlines have room. The padding of
  // 6 around the text keeps that margin inside the image.
  Image letters = text.Crop(bx - 3, by - 3, bw + 6, bh + 6);
  letters.Outline(u.c.Color("scarf_dark"));
  letters.Outline(u.o, true);
  // A red brush stroke behind the letters and a shuriken over the "O".
  Image out(letters.w() + 8, letters.h() + 14);
  for (int x = 2; x < out.w() - 2; ++x) {
    float t = static_cast<float>(x) / out.w();
    // The stroke is thickest in the middle, with a half height going from 5 at the ends to 8, and
    // its centre line waves by 3 pixels. The hash leaves out roughly one cell in eight, each two
    // rows tall, for a dry brush look. The letters are blitted afterwards and cover it.
    float hw = 5 + 3 * std::sin(t * kPi);
    for (int y = 0; y < out.h(); ++y)
      if (std::fabs(y - (out.h() * 0.62f + 3 * std::sin(t * 5))) < hw && Hash01(x, y / 2, 3) > 0.12f)
        out.Set(x, y, u.c.Color("scarf").WithAlpha(230));
  }
  out.Blit(letters, 4, 4);
  return out;
}

// One bolt on a thin dithered haze. The same seed always gives the same picture, but every draw
// from the generator feeds the ones after it, so adding or reordering a draw changes the whole
// bolt. The braced initialisers matter here too, as they are evaluated left to right.
Image Lightning(const Ui& u, int w, int h, std::uint32_t seed) {
  Image img(w, h);
  Rng rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Bayer(x, y) < 0.12f) img.Set(x, y, u.c.Color("ui_blue_light").WithAlpha(60));
  P2 p{rng.Range(w * 0.2f, w * 0.8f), 0};
  // Each segment goes down by at least 10, so the loop ends. At a height of 270 it stops once the
  // tip has passed row 216. The sideways drift is not limited.
  while (p.y < h * 0.8f) {
    P2 q{p.x + rng.Range(-24, 24), p.y + rng.Range(10, 24)};
    img.Capsule(p, q, 2.4f, u.c.Color("ui_blue_light").WithAlpha(120));
    img.Capsule(p, q, 0.9f, u.white);
    // A fork is a dead end: it starts at the new joint, but the main bolt carries on from q and
    // not from b.
    if (rng.Int(0, 3) == 0) {
      P2 b{q.x + rng.Range(-30, 30), q.y + rng.Range(10, 30)};
      img.Capsule(q, b, 0.6f, u.white.WithAlpha(200));
    }
    p = q;
  }
  return img;
}

}  // namespace

void UiPainter::Paint(const Content& c, Atlas& a, Atlas& bg) {
  const Ui u(c);
  // Panels: wooden frame with paper, dark lacquer with gold, plain paper.
  a.Add("panel",
        Panel(u, u.R("ui_panel"), {c.Color("ui_paper_dark"), c.Color("ui_paper"), c.Color("ui_paper")}, 96, 96, 9),
        0.5f, 0.5f);
  a.Add("panel_dark",
        Panel(u, {c.Color("ui_panel_dark"), c.Color("ui_panel_dark"), c.Color("ui_panel")},
              {c.Color("black"), c.Color("ui_grey_dark"), c.Color("ui_grey_dark")}, 96, 96, 7),
        0.5f, 0.5f);
  a.Add("panel_paper",
        Panel(u, {c.Color("ui_paper_dark"), c.Color("ui_paper_dark"), c.Color("ui_paper")},
              {c.Color("ui_paper"), c.Color("ui_paper"), c.Color("white")}, 64, 64, 4),
        0.5f, 0.5f);
  {
    Image ribbon(160, 30);
    Ramp r = u.R("ui_red");
    // The ribbon's tails are drawn first in the dark tone, each with a notch cut 6 pixels into its
    // outer end. The box then covers their inner ends, so they seem to pass behind it.
    ribbon.Polygon({{0, 6}, {16, 6}, {16, 26}, {0, 26}, {6, 16}}, r[0]);
    ribbon.Polygon({{160, 6}, {144, 6}, {144, 26}, {160, 26}, {154, 16}}, r[0]);
    RoundBox(ribbon, 10, 2, 140, 22, 3, r, u.o, false);
    ribbon.HLine(14, 145, 4, r[2].Mix(u.white, 0.3f));
    ribbon.Outline(u.o);
    a.Add("panel_header", ribbon, 0.5f, 0.5f);
  }
  for (const std::string col : {"ui_green", "ui_red", "ui_blue", "ui_grey", "ui_purple", "gold"}) {
    // Drops the "ui_" prefix, so "ui_green" gives "button_green". The gold colour has no prefix
    // and must not be cut.
    std::string name = col == "gold" ? "gold" : col.substr(3);
    a.Add("button_" + name, Button(u, col, false, 96, 32), 0.5f, 0.5f);
    a.Add("button_" + name + "_pressed", Button(u, col, true, 96, 32), 0.5f, 0.5f);
  }
  a.Add("button_round", Button(u, "ui_blue", false, 32, 32), 0.5f, 0.5f);
  a.Add("button_round_pressed", Button(u, "ui_blue", true, 32, 32), 0.5f, 0.5f);
  a.Add("button_square", Button(u, "ui_panel", false, 40, 40), 0.5f, 0.5f);
  a.Add("button_square_pressed", Button(u, "ui_panel", true, 40, 40), 0.5f, 0.5f);
  a.Add("button_square_selected", Button(u, "gold", false, 40, 40), 0.5f, 0.5f);

  a.Add("icon_gold", Coin(u, 16), 0.5f, 0.5f);
  a.Add("icon_gold_big", Coin(u, 24), 0.5f, 0.5f);
  a.Add("icon_gem", Gem(u, 16), 0.5f, 0.5f);
  a.Add("icon_gem_big", Gem(u, 24), 0.5f, 0.5f);
  a.Add("heart_full", Heart(u, true, 16), 0.5f, 0.5f);
  a.Add("heart_empty", Heart(u, false, 16), 0.5f, 0.5f);
  a.Add("icon_heart", Heart(u, true, 20), 0.5f, 0.5f);
  a.Add("icon_lock", Lock(u, 20), 0.5f, 0.5f);
  a.Add("icon_settings", Gear(u, 20), 0.5f, 0.5f);
  // Here the glyph name is also the end of the sprite name. Sound and music are added separately
  // because each needs an on and an off picture.
  for (const std::string g : {"pause", "play", "close", "back", "check", "video", "help", "timer", "store",
                              "leaderboard", "star", "new", "distance"})
    a.Add("icon_" + g, Glyph(u, g, 20), 0.5f, 0.5f);
  a.Add("icon_sound_on", Glyph(u, "sound", 20), 0.5f, 0.5f);
  a.Add("icon_sound_off", Glyph(u, "sound", 20, true), 0.5f, 0.5f);
  a.Add("icon_music_on", Glyph(u, "music", 20), 0.5f, 0.5f);
  a.Add("icon_music_off", Glyph(u, "music", 20, true), 0.5f, 0.5f);
  // Control-scheme pictures for the settings: a tap and an upward swipe.
  a.Add("icon_tap", Finger(u, 0, true), 0.5f, 0.5f);
  a.Add("icon_swipe", SwipeHint(u, 1.0f, -1), 0.5f, 0.5f);
  // The tutorial's cards, one gesture each: hold, swipe up (twice), swipe down, tap.
  a.Add("card_hold", HoldCard(u), 0.5f, 0.5f);
  a.Add("card_swipe_up", SwipeCard(u, -1, 2), 0.5f, 0.5f);
  a.Add("card_swipe_down", SwipeCard(u, 1, 1), 0.5f, 0.5f);
  a.Add("card_tap", TapCard(u), 0.5f, 0.5f);
  // Upgrade and mission-type icons on coloured badges (drawn from the game's own sprites).
  a.Add("icon_xp", Badge(u, Glyph(u, "star", 14), "ui_purple", 22), 0.5f, 0.5f);
  // Store packs: small, medium and large piles of gems and of gold.
  for (int size = 0; size < 3; ++size) {
    static const int counts[3] = {2, 4, 7};
    static const float px[7] = {12, 22, 17, 7, 27, 12, 22}, py[7] = {20, 20, 13, 24, 24, 6, 8};
    Image gems(36, 34), gold(36, 34);
    // The sizes share one list of positions, the small pile using the first 2, the next 4 and the
    // large one all 7. Counting down draws entry 0 last, so it lies on top.
    for (int i = counts[size] - 1; i >= 0; --i) {
      gems.Blit(Gem(u, 14), static_cast<int>(px[i]) - 4, static_cast<int>(py[i]));
      gold.Blit(Coin(u, 14), static_cast<int>(px[i]) - 4, static_cast<int>(py[i]));
    }
    a.Add("icon_gem_pack_" + std::to_string(size), gems, 0.5f, 0.5f);
    a.Add("icon_gold_pack_" + std::to_string(size), gold, 0.5f, 0.5f);
  }
  a.Add("icon_shuriken", MiniIcon(u, "shuriken", 16), 0.5f, 0.5f);
  a.Add("icon_upgrade_shuriken", Badge(u, MiniIcon(u, "shuriken", 16), "ui_blue", 26), 0.5f, 0.5f);
  a.Add("icon_upgrade_slide", Badge(u, MiniIcon(u, "slide", 16), "ui_green", 26), 0.5f, 0.5f);
  a.Add("icon_upgrade_health", Badge(u, Heart(u, true, 14), "ui_red", 26), 0.5f, 0.5f);
  a.Add("icon_upgrade_seeker", Badge(u, MiniIcon(u, "seeker", 16), "ui_purple", 26), 0.5f, 0.5f);
  a.Add("icon_upgrade_magnet", Badge(u, MiniIcon(u, "magnet", 16), "ui_blue", 26), 0.5f, 0.5f);
  for (const std::string m : {"scroll", "bridge", "shrine", "enemy", "flag", "endless"})
    a.Add("icon_" + m, MiniIcon(u, m, 20), 0.5f, 0.5f);

  for (const std::string kind : {"tutorial", "level1", "level2"}) {
    // Chest pivots sit in the middle of the bottom edge, unlike the centred icons, so shut, open
    // and opening sprites all stand on the same line.
    a.Add("chest_" + kind, Chest(u, kind, 0), 0.5f, 0.0f);
    a.Add("chest_" + kind + "_open", Chest(u, kind, 1), 0.5f, 0.0f);
    // Opening: two shakes, then the lid lifts.
    static const float lid[6] = {0, 0, 0, 0.3f, 0.7f, 1.0f};
    static const int shake[6] = {-1, 1, -1, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
      // The frame is 2 pixels wider than the chest, so a shake of -1 or 1 puts it at column 0 or 2
      // without cutting it, and 1 is the resting place.
      Image f(42, 36);
      f.Blit(Chest(u, kind, lid[i]), 1 + shake[i], 0);
      a.Add("chest_" + kind + "_opening_" + std::to_string(i), f, 0.5f, 0.0f);
    }
  }
  {
    Image slot(40, 36);
    for (int x = 3; x < 37; ++x)
      if ((x / 2) % 2 == 0) {
        slot.Set(x, 10, c.Color("ui_grey_light"));
        slot.Set(x, 33, c.Color("ui_grey_light"));
      }
    for (int y = 10; y < 34; ++y)
      if ((y / 2) % 2 == 0) {
        slot.Set(3, y, c.Color("ui_grey_light"));
        slot.Set(36, y, c.Color("ui_grey_light"));
      }
    a.Add("chest_empty", slot, 0.5f, 0.0f);
  }
  a.Add("bar_frame", Bar(u, "ui_grey", 104, 12, true), 0.0f, 0.5f);
  for (const std::string col : {"ui_green", "gold", "ui_blue", "ui_red", "ui_purple"})
    a.Add("bar_fill_" + (col == "gold" ? col : col.substr(3)), Bar(u, col, 100, 8, false), 0.0f, 0.5f);
  {
    Image empty(10, 16), full(10, 16);
    RoundBox(empty, 1, 1, 8, 14, 1, u.R("ui_grey"), u.o);
    RoundBox(full, 1, 1, 8, 14, 1, u.R("ui_green"), u.o);
    a.Add("upgrade_bar_empty", empty, 0.5f, 0.5f);
    a.Add("upgrade_bar_full", full, 0.5f, 0.5f);
    for (int i = 0; i < 6; ++i) {
      Image f(14, 20);
      Image b(10, 16);
      // Even frames flash white and gold and odd ones are green, so the last frame, 5, shows the
      // same bar as "upgrade_bar_full". The 2 pixel margin leaves space for the glow.
      RoundBox(b, 1, 1, 8, 14, 1, i % 2 ? u.R("ui_green") : Ramp{u.white, u.gold2, u.white}, u.o);
      f.Blit(b, 2, 2);
      // The glow spreads while it fades: radius 6 to 9 and alpha 90 down to 30 over the first four
      // frames, then nothing.
      if (i < 4) f.Disc(7, 10, 6.0f + i, u.gold2.WithAlpha(90 - i * 20));
      a.Add("upgrade_anim_" + std::to_string(i), f, 0.5f, 0.5f);
    }
  }
  for (int i = 0; i < 4; ++i)
    a.Add("hint_tap_" + std::to_string(i), Finger(u, i == 1 || i == 2 ? 2.0f : 0.0f, i == 2), 0.5f, 0.5f);
  for (int i = 0; i < 6; ++i) {
    a.Add("hint_swipe_up_" + std::to_string(i), SwipeHint(u, i / 5.0f, -1), 0.5f, 0.5f);
    a.Add("hint_swipe_down_" + std::to_string(i), SwipeHint(u, i / 5.0f, 1), 0.5f, 0.5f);
  }
  // Level-up burst behind the gem, and the pulsing video-unlock button.
  for (int i = 0; i < 8; ++i) {
    Image img(64, 64);
    float t = i / 7.0f;
    for (int k = 0; k < 12; ++k) {
      // Twelve rays 30 degrees apart turn by 4 degrees per frame. Their ends grow from radius 10
      // to 30 and stop there from frame 5 on, where t * 1.6 has passed 1; 30 is close to the most
      // a 64 pixel image can hold around its centre.
      float ang = (k * 30 + i * 4) * kPi / 180, r = 10 + 20 * std::min(1.0f, t * 1.6f);
      img.Capsule({32 + std::cos(ang) * 6, 32 + std::sin(ang) * 6}, {32 + std::cos(ang) * r, 32 + std::sin(ang) * r},
                  k % 2 ? 1.2f : 2.0f, (k % 2 ? u.white : u.gold2).WithAlpha(220));
    }
    img.Disc(32, 32, 8 + 4 * std::sin(t * kPi), u.gold1);
    img.Blit(Gem(u, 16), 24, 24);
    a.Add("levelup_" + std::to_string(i), img, 0.5f, 0.5f);
  }
  for (int i = 0; i < 6; ++i) {
    Image img(40, 40);
    // Six steps of 60 degrees make one full sine, so the animation loops without a jump. The
    // button's side goes from 36 up to 38 and down to 33 after truncation, and its corner moves to
    // keep it centred while the glyph stays still.
    float pulse = 1.0f + 0.08f * std::sin(i * kPi / 3);
    img.Blit(Button(u, "ui_green", false, static_cast<int>(36 * pulse), static_cast<int>(36 * pulse)),
             static_cast<int>(20 - 18 * pulse), static_cast<int>(20 - 18 * pulse));
    img.Blit(Glyph(u, "video", 20), 10, 9);
    a.Add("video_" + std::to_string(i), img, 0.5f, 0.5f);
  }
  a.Add("video_locked", Badge(u, Lock(u, 16), "ui_grey", 36), 0.5f, 0.5f);
  // The font path is absolute, so on a machine without that file the logo comes out blank and a
  // data error is reported.
  a.Add("logo", Logo(u, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"), 0.5f, 0.5f);
  {
    // The key and gamepad focus mark: a gold bracket for the top-left corner of the control in
    // focus (the game mirrors it for the other three).
    Image corner(14, 14);
    const Ramp gold{u.gold0, u.gold1, u.gold2};
    for (int y = 1; y < 13; ++y)
      for (int x = 1; x < 13; ++x)
        if (x < 5 || y < 5) corner.Set(x, y, RampAt(gold, 1.0f - (x + y) / 24.0f, x, y, false));
    corner.HLine(2, 11, 2, u.gold2.Mix(u.white, 0.5f));
    corner.VLine(2, 2, 11, u.gold2.Mix(u.white, 0.5f));
    corner.Outline(u.o);
    a.Add("focus_corner", corner, 0.0f, 1.0f);
  }
  Image white(8, 8, {255, 255, 255, 255});
  a.Add("white", white, 0.5f, 0.5f);

  // The seeds 11, 18 and 25 give three different bolts that stay the same from run to run. These
  // are the only sprites added to the background atlas here.
  for (int i = 0; i < 3; ++i) bg.Add("lightning_" + std::to_string(i), Lightning(u, 480, 270, 11 + i * 7), 0.5f, 0.5f);
}

}  // namespace artgen
