/*
 * Turns a pose and a style into a finished sprite. The two FromJson readers fill them from data
 * with fallbacks for absent keys; Draw then computes the joints from the hip outwards, paints the
 * parts from back to front, and finishes with passes over the whole image: rim light, outline,
 * speed lines, white flash. The order of those passes matters, since each reads the pixels left by
 * the one before. Joints are computed unrotated, and the whole-figure rotation is applied as
 * shapes are drawn.
 */
#include "Figure.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"

namespace artgen {

namespace {

// Unit vector for an angle measured from straight down, with y growing downwards: 0 gives (0, 1),
// 90 gives (1, 0) and 180 points up.
P2 Dir(float deg) {
  float r = deg * 3.14159265f / 180.0f;
  return {std::sin(r), std::cos(r)};
}

// An absent key silently takes the fallback, while a value of the wrong type is reported first.
// Both the key's text and fallbackName are palette names, not colour values.
Rgba ColorKey(const nlohmann::json& obj, const char* key, const char* fallbackName, const Content& c,
              const std::string& file) {
  auto it = obj.find(key);
  if (it == obj.end()) return c.Color(fallbackName);
  if (!it->is_string()) {
    c.DataError(file, key, "is not a colour name");
    return c.Color(fallbackName);
  }
  return c.Color(it->get<std::string>());
}

/// Everything drawn in the figure's own frame, then rotated as a whole.
struct Painter {
  const FigureStyle& s;
  const Pose& p;
  Image& img;
  P2 pivot;
  // Points must pass through here exactly once. Cap and Dot do it themselves, so code that draws
  // straight on img has to call T first.
  P2 T(P2 q) const { return p.rot != 0 ? Rotate(q, pivot, p.rot) : q; }
  void Cap(P2 a, P2 b, float hw, Rgba c) const { img.Capsule(T(a), T(b), hw, c); }
  void Dot(P2 a, float r, Rgba c) const {
    P2 t = T(a);
    img.Disc(t.x, t.y, r, c);
  }
  /// A limb with its own dark edge, so it reads over the body behind it.
  void Limb(P2 a, P2 b, P2 c, float hw, Rgba col, bool edged) const {
    // Both dark capsules go down before either coloured one; otherwise the lower segment's edge
    // would cut across the joint.
    if (edged) {
      Cap(a, b, hw + 0.9f, s.outline);
      Cap(b, c, hw + 0.9f, s.outline);
    }
    Cap(a, b, hw, col);
    Cap(b, c, hw, col);
  }
};

}  // namespace

Pose Pose::FromJson(const nlohmann::json& o, const Pose& base, const Content& c, const std::string& file) {
  Pose p = base;
  // The field's present value is passed as the default, so a key that is absent keeps what base
  // had. The same holds for hand, which needs an explicit empty string to drop an inherited item.
  auto num = [&](const char* k, float& f) { f = c.Number(o, file, k, f); };
  num("hipX", p.hipX);
  num("hipY", p.hipY);
  num("lean", p.lean);
  num("head", p.head);
  num("ft", p.ft);
  num("fk", p.fk);
  num("bt", p.bt);
  num("bk", p.bk);
  num("fa", p.fa);
  num("fe", p.fe);
  num("ba", p.ba);
  num("be", p.be);
  num("rot", p.rot);
  num("scarf", p.scarf);
  num("lift", p.lift);
  num("blink", p.blink);
  num("flash", p.flash);
  num("streaks", p.streaks);
  if (o.contains("hand")) {
    if (o["hand"].is_string())
      p.hand = o["hand"].get<std::string>();
    else
      c.DataError(file, "hand", "is not a string");
  }
  return p;
}

FigureStyle FigureStyle::FromJson(const nlohmann::json& o, const Content& c, const std::string& file) {
  FigureStyle s;
  if (o.contains("kind") && o["kind"].is_string()) s.kind = o["kind"].get<std::string>();
  s.outline = ColorKey(o, "outline", "outline", c, file);
  s.suitDark = ColorKey(o, "suitDark", "ninja_suit_dark", c, file);
  s.suit = ColorKey(o, "suit", "ninja_suit", c, file);
  s.suitLight = ColorKey(o, "suitLight", "ninja_suit_light", c, file);
  s.skin = ColorKey(o, "skin", "skin", c, file);
  s.skinDark = ColorKey(o, "skinDark", "skin_dark", c, file);
  s.scarf = ColorKey(o, "scarf", "scarf", c, file);
  s.scarfDark = ColorKey(o, "scarfDark", "scarf_dark", c, file);
  s.eye = ColorKey(o, "eye", "outline", c, file);
  s.metal = ColorKey(o, "metal", "steel", c, file);
  s.wood = ColorKey(o, "wood", "wood", c, file);
  s.extra = ColorKey(o, "extra", "gold", c, file);
  auto num = [&](const char* k, float& f) { f = c.Number(o, file, k, f); };
  num("thigh", s.thigh);
  num("shin", s.shin);
  num("torso", s.torso);
  num("headR", s.headR);
  num("legW", s.legW);
  num("armW", s.armW);
  num("bodyW", s.bodyW);
  num("upperArm", s.upperArm);
  num("foreArm", s.foreArm);
  return s;
}

Image Figure::Draw(const FigureStyle& s, const Pose& p, int w, int h) {
  Image img(w, h);
  const float footH = 1.2f;
  // The hip is placed so that straight legs end just above the bottom row. With h = 36 and the
  // default leg lengths, y is 36 - 0.5 - 1.2 - 9 = 25.3; a positive hipY lowers it.
  P2 hip{w / 2.0f + p.hipX, h - 0.5f - footH - (s.thigh + s.shin) + p.hipY};
  P2 lean = Dir(180.0f - p.lean);  // up and forward
  P2 neck = hip + lean * s.torso;
  P2 headDir = Dir(180.0f - p.lean - p.head);
  P2 headC = neck + headDir * (s.headR * 0.85f);
  Painter pt{s, p, img, hip + lean * (s.torso * 0.3f)};
  const bool oni = s.kind == "oni";

  // The knee bend is subtracted, so the shin folds backwards, and the toe points 90 degrees
  // forward of the shin. A thigh at 12 with a bend of 8 gives a shin at 4 and a toe at 94. Arms
  // add the elbow instead and take on half the lean.
  auto legPoints = [&](float thigh, float knee, P2& k, P2& a, P2& toe) {
    k = hip + Dir(thigh) * s.thigh;
    a = k + Dir(thigh - knee) * s.shin;
    toe = a + Dir(thigh - knee + 90.0f) * 2.0f;
  };
  auto armPoints = [&](float upper, float elbow, P2 shoulder, P2& e, P2& hand) {
    e = shoulder + Dir(upper + p.lean * 0.5f) * s.upperArm;
    hand = e + Dir(upper + p.lean * 0.5f + elbow) * s.foreArm;
  };
  P2 shoulderF = neck + lean * -0.8f + P2{0.4f, 0};
  P2 shoulderB = neck + lean * -0.8f + P2{-0.6f, 0};

  // Scarf tails stream from the back of the head (ninja) or a loincloth flap (oni).
  if (!oni) {
    P2 knot = headC + Dir(-90.0f - p.lean) * (s.headR * 0.8f) + P2{0, -0.8f};
    for (int tail = 0; tail < 2; ++tail) {
      P2 prev = knot;
      int n = 5;
      for (int i = 1; i <= n; ++i) {
        float k = static_cast<float>(i) / n;
        // The wave and the droop both grow with k, so the tail stays fixed at the knot and moves
        // most at its tip. A scarf phase of 1 equals 0, which lets a cycle loop. With lift 0.4 the
        // tip hangs 3.6 pixels; with lift 1 there is no droop.
        float wave = std::sin((p.scarf + k * 0.7f + tail * 0.23f) * 6.2831853f) * 1.6f * k;
        float droop = (1.0f - p.lift) * 6.0f * k * k;
        P2 q = knot + P2{-k * (7.5f - tail * 1.5f), droop + wave + tail * 1.2f};
        pt.Cap(prev, q, 0.95f - 0.25f * k, tail ? s.scarfDark : s.scarf);
        prev = q;
      }
    }
  }

  // Here ba and fa are the lower ends of the legs, not the arm angles p.ba and p.fa; the hands are
  // bh and fh.
  P2 bk, ba, btoe, fk, fa, ftoe, be, bh, fe, fh;
  legPoints(p.bt, p.bk, bk, ba, btoe);
  legPoints(p.ft, p.fk, fk, fa, ftoe);
  armPoints(p.ba, p.be, shoulderB, be, bh);
  armPoints(p.fa, p.fe, shoulderF, fe, fh);

  // Back limbs, in the dark shade.
  pt.Limb(shoulderB, be, bh, s.armW, s.suitDark, false);
  pt.Dot(bh, s.armW + 0.2f, oni ? s.skinDark : s.suitDark);
  pt.Limb(hip, bk, ba, s.legW, s.suitDark, false);
  pt.Cap(ba, btoe, 0.9f, oni ? s.skinDark : s.suitDark);

  // Katana on the back.
  if (!oni) {
    P2 hiltBase = neck + lean * -1.2f + P2{-1.5f, 0};
    P2 hiltTip = hiltBase + Dir(180.0f - p.lean - 45.0f) * 4.0f;
    pt.Cap(hiltBase, hiltTip, 0.6f, s.wood);
    pt.Cap(hiltBase + Dir(180.0f - p.lean + 45.0f) * 0.9f, hiltBase + Dir(-p.lean + 45.0f) * 0.9f, 0.5f, s.extra);
  }

  // Torso with a sash.
  pt.Cap(hip, neck, s.bodyW, s.suit);
  pt.Cap(hip + lean * 2.2f + P2{0.9f, 0}, neck + P2{0.9f, 0}, s.bodyW * 0.45f, s.suitLight);
  if (oni) {
    // Bare chest, tiger-skin loincloth.
    pt.Cap(hip + lean * 2.5f, neck + lean * -0.5f, s.bodyW * 0.75f, s.skin);
  } else {
    P2 across = Dir(90.0f - p.lean);
    P2 sash = hip + lean * 1.3f;
    pt.Cap(sash - across * s.bodyW * 0.9f, sash + across * s.bodyW * 0.9f, 0.7f, s.scarfDark);
  }

  // Front leg with a wrapped foot.
  pt.Limb(hip, fk, fa, s.legW, s.suit, true);
  pt.Cap(fa, ftoe, 1.0f, oni ? s.skin : s.suitDark);
  if (oni) {
    // Tiger-skin loincloth over the hips: yellow with dark stripes.
    P2 across = Dir(90.0f - p.lean);
    P2 waist = hip + lean * 0.6f;
    // The larger dark capsule under the coloured one forms the cloth's edge. Both come after the
    // front leg so that they cover its top.
    pt.Cap(waist - across * (s.bodyW + 0.4f), waist + across * (s.bodyW + 0.4f), 1.9f, s.outline);
    pt.Cap(waist - across * s.bodyW, waist + across * s.bodyW, 1.3f, s.extra);
    for (int k = -1; k <= 1; ++k) pt.Dot(waist + across * (k * 1.6f) + P2{0, 0.4f}, 0.55f, s.outline);
  }

  // Head.
  P2 hc = pt.T(headC);
  float r = s.headR;
  img.Disc(hc.x, hc.y, r + 0.9f, s.outline);
  if (oni) {
    P2 hornA = headC + Dir(180.0f - p.lean - p.head - 25.0f) * (r + 2.2f);
    P2 hornB = headC + Dir(180.0f - p.lean - p.head + 30.0f) * (r + 1.8f);
    pt.Cap(headC, hornA, 0.8f, s.extra);
    pt.Cap(headC, hornB, 0.8f, s.extra);
    // The head is painted over the horns' roots, leaving only the ends beyond the radius visible.
    ShadedEllipse(img, hc.x, hc.y, r, r, {s.skinDark, s.skin, s.skin, s.suitLight});
    // Wild hair at the back, a fierce eye and tusks at the front.
    img.Disc(hc.x - r * 0.7f, hc.y - r * 0.5f, r * 0.55f, s.suitDark);
    img.Set(static_cast<int>(hc.x + r * 0.35f), static_cast<int>(hc.y - 0.5f), s.eye);
    img.Set(static_cast<int>(hc.x + r * 0.35f) + 1, static_cast<int>(hc.y - 0.5f), s.eye);
    img.Set(static_cast<int>(hc.x + r * 0.35f), static_cast<int>(hc.y - 1.5f), s.outline);
    img.Set(static_cast<int>(hc.x + r * 0.7f), static_cast<int>(hc.y + r * 0.5f), {240, 236, 220, 255});
  } else {
    ShadedEllipse(img, hc.x, hc.y, r, r, {s.suitDark, s.suit, s.suit, s.suitLight});
    // Eye slit on the facing side, headband above it with its knot at the back.
    float tilt = p.lean + p.head;
    P2 slit = Rotate(headC + P2{r * 0.45f, 0.2f}, headC, tilt);
    // An almost unrotated head gets a slit set pixel by pixel and clipped to the head's circle,
    // with the eye placed on top. At larger rotations a small disc stands in for it and no eye is
    // drawn.
    if (p.rot == 0 || std::fabs(p.rot) < 1) {
      for (int dx = -1; dx <= 2; ++dx) {
        for (int dy = 0; dy <= 1; ++dy) {
          P2 q = pt.T(slit + P2{static_cast<float>(dx), static_cast<float>(dy) - 0.5f});
          int qx = static_cast<int>(std::floor(q.x)), qy = static_cast<int>(std::floor(q.y));
          float ddx = qx + 0.5f - hc.x, ddy = qy + 0.5f - hc.y;
          if (ddx * ddx + ddy * ddy <= r * r) img.Set(qx, qy, s.skin);
        }
      }
      P2 eye = pt.T(slit + P2{1.0f, -0.2f});
      if (p.blink > 0.5f) {
        img.Set(static_cast<int>(eye.x), static_cast<int>(eye.y), s.skinDark);
      } else {
        img.Set(static_cast<int>(eye.x), static_cast<int>(eye.y), s.eye);
        img.Set(static_cast<int>(eye.x), static_cast<int>(eye.y) - 1, s.eye);
      }
    } else {
      P2 q = pt.T(slit);
      img.Disc(q.x, q.y, 0.9f, s.skin);
    }
    P2 bandA = headC + Dir(180.0f - tilt - 90.0f) * r * 0.95f + Dir(180.0f - tilt) * 1.8f;
    P2 bandB = headC + Dir(180.0f - tilt + 90.0f) * r * 0.95f + Dir(180.0f - tilt) * 1.8f;
    pt.Cap(bandA, bandB, 0.55f, s.scarf);
  }

  // Front arm over everything, with the held item.
  pt.Limb(shoulderF, fe, fh, s.armW, oni ? s.skin : s.suit, true);
  pt.Dot(fh, s.armW + 0.45f, s.outline);
  pt.Dot(fh, s.armW + 0.05f, oni ? s.skinDark : s.skin);
  if (p.hand == "shuriken") {
    // This centre is already rotated, so the blades go straight to img; pt.Cap would rotate them a
    // second time. The club below stays in unrotated coordinates and does use pt.
    P2 c = pt.T(fh + Dir(p.fa + p.fe + 20.0f) * 1.8f);
    for (int i = 0; i < 4; ++i) {
      P2 tip = Rotate(c + P2{2.2f, 0}, c, 45.0f + 90.0f * i);
      img.Capsule(c, tip, 0.5f, s.metal);
    }
    img.Set(static_cast<int>(c.x), static_cast<int>(c.y), s.outline);
  } else if (p.hand == "club") {
    P2 end = fh + Dir(p.fa + p.fe + 180.0f - 30.0f) * 7.5f;
    pt.Cap(fh, end, 1.0f, s.wood);
    pt.Cap(fh + (end - fh) * 0.5f, end, 1.7f, s.wood);
    for (int i = 0; i < 3; ++i) pt.Dot(fh + (end - fh) * (0.55f + 0.15f * i) + P2{1.2f, 0}, 0.5f, s.metal);
  }

  // Rim light on top edges, then the outer outline.
  Image lit = img;
  // Pixels are tested on img and written to a copy. Only those with a transparent pixel directly
  // above are lightened, so parts under an inner outline stay as they are. This must precede the
  // outer outline, which would fill those transparent pixels and leave nothing to light.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba c = img.Get(x, y);
      if (c.a == 0 || c == s.outline) continue;
      if (img.Get(x, y - 1).a == 0 || img.Get(x, y - 1) == s.outline) {
        if (img.Get(x, y - 1).a == 0) lit.Set(x, y, c.Mix({255, 255, 255, 255}, 0.22f));
      }
    }
  img = lit;
  img.Outline(s.outline);
  if (p.streaks > 0) {
    // Vertical speed lines trailing above the body, shifted by the phase each frame.
    int top = h;
    for (int y = 0; y < h && top == h; ++y)
      for (int x = 0; x < w; ++x)
        if (img.Get(x, y).a) {
          top = y;
          break;
        }
    static const int offs[4] = {-6, -2, 3, 7};
    for (int k = 0; k < 4; ++k) {
      int x = static_cast<int>(hip.x) + offs[k];
      // The length is 3, 5 or 7 and the gap above the body varies by up to 3 rows. With streaks =
      // 0.5 and k = 0 the length is 7 and y0 is top - 4, with alpha rising from 90 to 240 towards
      // the body.
      int len = 3 + ((k + static_cast<int>(p.streaks * 4)) % 3) * 2;
      int y0 = top - 1 - ((k * 3 + static_cast<int>(p.streaks * 7)) % 4);
      for (int y = std::max(0, y0 - len); y < y0; ++y)
        if (!img.Get(x, y).a)
          img.Set(x, y, Rgba{255, 255, 255, static_cast<std::uint8_t>(std::min(255, 90 + 25 * (y - y0 + len)))});
    }
  }
  // The white takes each pixel's own alpha, so translucent speed lines stay translucent. Running
  // last, the blend also whitens the outline.
  if (p.flash > 0) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Rgba c = img.Get(x, y);
        if (c.a) img.Set(x, y, c.Mix({255, 255, 255, c.a}, p.flash));
      }
  }
  return img;
}

}  // namespace artgen
