/*
 * Composes two enemies from simple shapes, back to front, and closes each with a single outline
 * pass over the finished silhouette. Paint holds the animation as small tables of angles and
 * offsets, one entry per frame, and passes them to the drawing functions, which keep no state. The
 * tengu is drawn facing right and mirrored only when it is added.
 */
#include "EnemyPainter.h"

#include <cmath>
#include <string>

#include "Paint.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;

/// The tengu facing right; `wing` is the wing angle in degrees (positive = raised).
Image Tengu(const Content& c, float wing, float bob) {
  const Rgba o = c.Color("outline"), f0 = c.Color("tengu_feather_dark"), f1 = c.Color("tengu_feather"),
             f2 = c.Color("tengu_feather_light"), face = c.Color("tengu_face"), face0 = c.Color("tengu_face_dark"),
             beak = c.Color("tengu_beak"), white = c.Color("white"), red = c.Color("scarf"), gold = c.Color("gold");
  Image img(40, 36);
  const float cy = 20 + bob;
  // Fans five feathers from one root, each 12 degrees further round and 1.5 pixels shorter. Angle
  // 180 points left and y grows downwards, so with ang = 20 the first feather ends about 14 pixels
  // left of the root and 5 below it; with -70 it ends about 14 above.
  auto wingShape = [&](float ang, Rgba col, Rgba tip, float ox) {
    P2 root{16 + ox, cy - 3};
    for (int k = 0; k < 5; ++k) {
      float a = (180 + ang + k * 12) * kPi / 180;
      float len = 15 - k * 1.5f;
      P2 end{root.x + std::cos(a) * len, root.y - std::sin(a) * len};
      img.Capsule(root, end, 2.0f - k * 0.2f, k < 2 ? tip : col);
    }
  };
  // The far wing must come before the body, which covers its root; the near wing is drawn last for
  // the opposite reason.
  wingShape(wing - 20, f0, f0, 2);
  // Body, legs and sash.
  ShadedEllipse(img, 19, cy + 2, 7, 7.5f, {f0, f1, f1, f2});
  img.Capsule({17, cy + 8}, {16, cy + 12}, 0.8f, beak);
  img.Capsule({21, cy + 8}, {22, cy + 12}, 0.8f, beak);
  img.Capsule({13, cy + 2}, {25, cy + 4}, 0.8f, red);
  img.Disc(20, cy - 1, 1.5f, white);
  // Head: red face, long nose, small black cap, white brows.
  ShadedEllipse(img, 24, cy - 8, 5, 5, {face0, face, face, c.Color("oni_skin_light")});
  img.Capsule({27, cy - 8}, {34, cy - 9}, 1.1f, face);
  img.Set(34, static_cast<int>(cy - 10), face0);
  img.FillRect(21, static_cast<int>(cy - 15), 5, 3, o);
  img.Set(23, static_cast<int>(cy - 16), o);
  img.HLine(25, 28, static_cast<int>(cy - 11), white);
  img.Set(27, static_cast<int>(cy - 10), o);
  img.Set(27, static_cast<int>(cy - 9), gold);
  img.HLine(23, 26, static_cast<int>(cy - 5), face0);
  wingShape(wing, f1, f2, 0);
  img.Outline(o);
  return img;
}

/// The straw training dummy, leaning by `tilt` degrees.
Image Dummy(const Content& c, float tilt) {
  const Rgba o = c.Color("outline"), s0 = c.Color("straw_dark"), s1 = c.Color("straw"), s2 = c.Color("straw_light"),
             rope = c.Color("rope"), w0 = c.Color("wood_dark"), w1 = c.Color("wood"), paper = c.Color("paper"),
             red = c.Color("scarf");
  Image body(30, 40);
  body.FillRect(13, 24, 4, 16, w1);
  body.FillRect(13, 24, 1, 16, w0);
  for (int y = 4; y < 28; ++y) {
    // t runs from -1 at the top row to about 0.9 at the bottom, so the half width is 5.5 at the
    // top, 7.5 at the middle row 16 and narrow again below, which gives a barrel shape.
    float t = (y - 16) / 12.0f;
    float hw = 7.5f - 2.0f * t * t;
    for (int x = static_cast<int>(15 - hw); x <= static_cast<int>(15 + hw); ++x) {
      float v = (x + 0.5f - (15 - hw)) / (2 * hw);
      Rgba col = v < 0.3f ? s2 : (v > 0.75f ? s0 : s1);
      if ((x + y * 3) % 5 == 0) col = s0;
      body.Set(x, y, col);
    }
  }
  for (int by : {8, 20}) body.HLine(8, 22, by, rope);
  body.Disc(15, 14, 3.5f, paper);
  body.Disc(15, 14, 2, red);
  body.Set(15, 14, paper);
  body.Capsule({9, 12}, {3, 10}, 1.2f, s1);
  body.Capsule({21, 12}, {27, 10}, 1.2f, s1);
  for (int k = 0; k < 3; ++k) body.Capsule({15.0f + (k - 1) * 2, 4}, {15.0f + (k - 1) * 3, 1}, 0.6f, s2);
  body.FillRect(8, 38, 14, 2, w0);
  // An upright frame skips the rotation and keeps its pixels exactly as drawn.
  Image out = tilt != 0 ? body.Rotated(tilt) : body;
  // Keep the post's foot in place.
  out.FillRect(13, 36, 4, 4, w1);
  out.FillRect(8, 38, 14, 2, w0);
  out.Outline(o);
  return out;
}

}  // namespace

void EnemyPainter::Paint(const Content& c, Atlas& a) {
  // Frames 1 and 3 are equal, so the four entries swing from one extreme to the other and back
  // without a jump at the wrap.
  static const float wing[4] = {-70, -30, 20, -30};
  static const float bob[4] = {0, 1, 2, 1};
  for (int i = 0; i < 4; ++i) a.Add("tengu_" + std::to_string(i), Tengu(c, wing[i], bob[i]).FlippedX(), 0.5f, 0.5f);
  static const float tilt[4] = {0, 6, 0, -6};
  for (int i = 0; i < 4; ++i) a.Add("dummy_" + std::to_string(i), Dummy(c, tilt[i]));
}

}  // namespace artgen
