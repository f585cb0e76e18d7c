/*
 * Draws two idle loops, eight coin frames and six frames for the two power-ups, and adds each
 * picture to the atlas under a name ending in its frame number. The power-ups are drawn and
 * outlined on their own canvas, then laid over a translucent aura. Their bobbing and turning are
 * chosen so that the last frame leads back into the first.
 */
#include "PickupPainter.h"

#include <cmath>
#include <string>

#include "Paint.h"

namespace artgen {

namespace {
constexpr float kPi = 3.14159265f;
}

void PickupPainter::Paint(const Content& c, Atlas& a) {
  const Rgba o = c.Color("outline"), g0 = c.Color("gold_dark"), g1 = c.Color("gold"), g2 = c.Color("gold_light"),
             white = c.Color("white");
  // A mon coin with a square hole, turning about its vertical axis.
  for (int i = 0; i < 8; ++i) {
    Image img(14, 14);
    // Eight steps of 22.5 degrees make half a turn. w goes from 6.1 face-on down to 0.6 at frame 4
    // and back; the added 0.6 keeps the radius above zero when the coin is edge-on.
    float w = std::fabs(std::cos(i * kPi / 8)) * 5.5f + 0.6f;
    bool back = i >= 4;
    ShadedEllipse(img, 7, 7, w, 5.5f, {g0, g1, g1, g2});
    // Frames 3 and 5 have w = 2.7 and still show the hole; frame 4 alone is drawn as a bright
    // edge.
    if (w > 2.5f) {
      img.Ellipse(7, 7, w - 1.5f, 4, back ? g0 : g1);
      img.FillRect(static_cast<int>(7 - std::max(0.5f, w * 0.25f)), 6, std::max(1, static_cast<int>(w * 0.5f)), 2, o);
    } else {
      img.VLine(7, 2, 11, g2);
    }
    img.Outline(o);
    if (i == 0) {
      img.Set(4, 4, white);
      img.Set(3, 5, g2);
    }
    a.Add("gold_" + std::to_string(i), img, 0.5f, 0.5f);
  }
  for (int i = 0; i < 6; ++i) {
    float bob = std::sin(i * kPi / 3) * 1.2f;
    // Horseshoe magnet, red body with silver poles, in a blue aura.
    Image m(20, 20);
    m.Disc(10, 10 + bob, 9, c.Color("magnet_blue").WithAlpha(45 + (i % 3) * 15));
    // The aura's alpha is at least 45, above the 40 that Outline takes as solid, so outlining on
    // the shared canvas would ring the aura and not the magnet.
    Image body(20, 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        float dx = x + 0.5f - 10, dy = y + 0.5f - (9 + bob);
        float d = std::hypot(dx, dy);
        // The half ring opens downwards and the legs continue its 2.5 to 6.5 width for five
        // pixels.
        bool arc = dy <= 0 && d >= 2.5f && d <= 6.5f;
        bool legs = dy > 0 && dy < 5 && std::fabs(dx) >= 2.5f && std::fabs(dx) <= 6.5f;
        if (arc || legs)
          body.Set(x, y,
                   dy > 2.5f ? c.Color("steel_light")
                             : (dx < -4 || d > 5.8f ? c.Color("magnet_red").Mix(white, 0.25f) : c.Color("magnet_red")));
      }
    body.Outline(o);
    m.Blit(body, 0, 0);
    if (i == 2 || i == 3) m.Set(15, static_cast<int>(4 + bob), white);
    a.Add("magnet_" + std::to_string(i), m, 0.5f, 0.5f);
    // Seeker orb: a purple sphere with a small star turning inside.
    Image s(20, 20);
    s.Disc(10, 10 + bob, 9, c.Color("seeker_purple").WithAlpha(50 + (i % 3) * 15));
    Image orb(20, 20);
    ShadedEllipse(orb, 10, 10 + bob, 6.5f, 6.5f,
                  {c.Color("ui_purple_dark"), c.Color("seeker_purple"), c.Color("seeker_light")});
    for (int k = 0; k < 4; ++k) {
      // Six steps of 15 degrees make 90, at which a four-armed star looks the same again.
      float ang = (i * 15 + k * 90) * kPi / 180;
      orb.Capsule({10, 10 + bob}, {10 + std::cos(ang) * 4, 10 + bob + std::sin(ang) * 4}, 0.5f, white);
    }
    orb.Set(7, static_cast<int>(7 + bob), white);
    orb.Outline(o);
    s.Blit(orb, 0, 0);
    a.Add("seekers_" + std::to_string(i), s, 0.5f, 0.5f);
  }
}

}  // namespace artgen
