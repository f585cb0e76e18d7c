/*
 * Turns the backdrop settings into pictures: one atlas of background and layers per level
 * backdrop, and single pictures for screens. Both entry points hand each piece to PaintPiece,
 * which lays down the sky and then the features in their listed order, so later ones cover earlier
 * ones. PaintFeature picks the painter by the feature's kind. Random features draw from a
 * generator seeded by their own settings, so changing one feature does not disturb the others. Bad
 * settings are reported and replaced by a default or skipped where the readers here can do so.
 */
#include "BackdropPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "Paint.h"

namespace artgen {

namespace {

constexpr float kTau = 6.2831853f;

/// Reads one feature's settings with the file and key for every message.
struct Feature {
  // Both are references, so a Feature must not outlive the document it reads; here it is only made
  // for the length of a call.
  const Content& c;
  const nlohmann::json& j;
  std::string file, key;
  float Num(const char* k, float def) const { return c.Number(j, file, k, def, key); }
  /// [lo, hi] or a single number.
  void Range(const char* k, float& lo, float& hi) const {
    // An absent key leaves lo and hi alone, so the caller must set them to its defaults first. A
    // malformed value is reported and also keeps those defaults.
    auto it = j.find(k);
    if (it == j.end()) return;
    if (it->is_number()) {
      // A single number makes both ends equal, which turns the random range into a fixed value.
      lo = hi = it->get<float>();
    } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
      lo = (*it)[0].get<float>();
      hi = (*it)[1].get<float>();
    } else {
      c.DataError(file, key + "." + k, "is not a number or [low, high]");
    }
  }
  Ramp Colors(const char* k) const {
    Ramp r;
    auto it = j.find(k);
    if (it == j.end() || !it->is_array()) {
      c.DataError(file, key + "." + k, "missing or not a list of colours");
      // The list returned is never empty: a missing one gives a single grey, as does one in which
      // no entry parses. The painters take front() and back() without testing, so this has to
      // hold.
      return {{128, 128, 128, 255}};
    }
    for (const auto& v : *it) {
      Rgba col;
      if (v.is_string() && Content::ParseHex(v.get<std::string>(), col))
        r.push_back(col);
      else
        c.DataError(file, key + "." + k, "holds a value that is not a #rrggbb colour");
    }
    if (r.empty()) r.push_back({128, 128, 128, 255});
    return r;
  }
  Rgba Color(const char* k, Rgba def) const {
    auto it = j.find(k);
    // A missing colour is normal and gives the default silently; only a present but unreadable one
    // is reported.
    if (it == j.end()) return def;
    Rgba col;
    if (it->is_string() && Content::ParseHex(it->get<std::string>(), col)) return col;
    c.DataError(file, key + "." + k, "is not a #rrggbb colour");
    return def;
  }
  // Features that name no seed all use 1 and so start from the same random sequence.
  std::uint32_t Seed() const { return static_cast<std::uint32_t>(Num("seed", 1)); }
};

/// Draws f at x and at its wrapped copies, so layers tile.
template <typename F>
void Wrapped(const Image& img, float x, F f) {
  // A shape at 470 in a layer 480 wide is also drawn at -10, so what is cut off at the right edge
  // comes back at the left. The callback runs three times and must draw the same shape each time,
  // so random values are to be chosen before the call.
  f(x);
  f(x - img.w());
  f(x + img.w());
}

/// A periodic ridge height (pixels from the top) at column x.
struct Ridge {
  float base;
  std::vector<float> amp, phase;
  std::vector<int> freq;
  int width;
  float At(float x) const {
    float y = base;
    // Whole-number frequencies give each wave full cycles over the width, so the height at the
    // right edge meets the one at the left and the layer tiles. The waves are subtracted because y
    // grows downwards: a positive sine raises the ridge.
    for (size_t i = 0; i < amp.size(); ++i) y -= amp[i] * std::sin(kTau * freq[i] * x / width + phase[i]);
    return y;
  }
};

Ridge MakeRidge(const Feature& f, int width) {
  Ridge r;
  r.base = f.Num("base", 160);
  r.width = width;
  Rng rng(f.Seed());
  // Four waves, each weaker and faster than the last. With the defaults the amplitudes are 20, 9,
  // 4 and 1.6 pixels and the frequencies 2, 5, 12 and 29 cycles, which puts small crags on broad
  // hills.
  std::vector<float> amps = {f.Num("amp", 20), f.Num("amp", 20) * 0.45f, f.Num("amp", 20) * 0.2f,
                             f.Num("amp", 20) * 0.08f};
  std::vector<int> freqs = {static_cast<int>(f.Num("freq", 2)), static_cast<int>(f.Num("freq", 2)) * 2 + 1,
                            static_cast<int>(f.Num("freq", 2)) * 5 + 2, static_cast<int>(f.Num("freq", 2)) * 13 + 3};
  for (size_t i = 0; i < amps.size(); ++i) {
    r.amp.push_back(amps[i]);
    r.freq.push_back(freqs[i]);
    r.phase.push_back(rng.Range(0, kTau));
  }
  return r;
}

void PaintRidge(Image& img, const Feature& f) {
  Ridge r = MakeRidge(f, img.w());
  Ramp ramp = f.Colors("colors");  // top (lit) .. bottom
  Rgba snow = f.Color("snow", {0, 0, 0, 0});
  float snowLine = f.Num("snowLine", -1000);
  float fade = f.Num("fade", 60);
  for (int x = 0; x < img.w(); ++x) {
    float top = r.At(x + 0.5f);
    // The height difference across two pixels around this column. As y grows downwards, a positive
    // value means ground that falls to the right; such columns are shaded darker and their snow is
    // tinted.
    float slope = r.At(x + 1.5f) - r.At(x - 0.5f);
    for (int y = static_cast<int>(std::ceil(top)); y < img.h(); ++y) {
      // Zero at the crest and 1 after `fade` pixels; deeper rows hold the last value.
      float depth = (y - top) / fade;
      Rgba col = RampAt(ramp, std::min(depth, 1.0f) * 0.999f + (slope > 0.6f ? 0.15f : 0.0f), x, y, true);
      // The first row under the crest is lightened to draw a thin rim along the ridge.
      if (y - top < 1.0f) col = ramp.front().Mix({255, 255, 255, 255}, 0.25f);
      // The two sines move the snow's lower edge by up to 5 pixels either way, so it is ragged.
      // Snow is tested last and covers the rim. Without a snow colour the alpha is zero and the
      // step is skipped.
      if (snow.a && y < snowLine + 3.0f * std::sin(x * 0.37f) + 2.0f * std::sin(x * 1.3f))
        col = slope > 0.4f ? snow.Mix(ramp.front(), 0.35f) : snow;
      img.Set(x, y, col);
    }
  }
}

void PaintFuji(Image& img, const Feature& f) {
  float cx = f.Num("x", img.w() * 0.6f), peak = f.Num("peak", 60), base = f.Num("base", 190),
        half = f.Num("width", 300) / 2;
  Ramp ramp = f.Colors("colors");
  Rgba snow = f.Color("snow", {244, 248, 255, 255});
  float snowLine = f.Num("snowLine", peak + 40);
  const float flat = 10;  // the crater's flat top, half-width
  for (int y = static_cast<int>(peak); y < img.h(); ++y) {
    // Zero at the peak and 1 at the base. The rows go on to the bottom of the image, so below the
    // base t passes 1 and the foot keeps spreading. At the default width of 300 the half-width
    // midway down is about 56 pixels, where a straight flank would have 80.
    float t = (y - peak) / (base - peak);
    // Concave flanks, as the real cone spreads at its foot.
    float w = flat + (half - flat) * std::pow(std::max(t, 0.0f), 1.6f);
    for (int x = static_cast<int>(cx - w); x <= static_cast<int>(cx + w); ++x) {
      // Runs from about -1 at the left flank to 1 at the right. It moves the colour along the ramp
      // from left to right, which shades the cone as if lit from one side.
      float side = (x + 0.5f - cx) / std::max(w, 1.0f);
      Rgba col = RampAt(ramp, std::clamp(0.35f + side * 0.5f + t * 0.3f, 0.0f, 0.999f), x, y, true);
      // The snow's edge wavers by up to 10 pixels and sits up to 6 pixels higher at the flanks
      // than in the middle.
      float sl = snowLine + 6 * std::sin(x * 0.21f) + 4 * std::sin(x * 0.67f + 1) + std::fabs(side) * -6;
      if (y < sl) col = side > 0.15f ? snow.Mix(ramp[0], 0.3f) : snow;
      img.Set(x, y, col);
    }
  }
}

void PaintClouds(Image& img, const Feature& f) {
  Rng rng(f.Seed());
  // Counts are clamped so that a mistyped number cannot run the loop backwards or for ages.
  int n = std::clamp(static_cast<int>(f.Num("count", 5)), 0, 200);
  float y0 = 20, y1 = 90, s0 = 20, s1 = 50;
  f.Range("y", y0, y1);
  f.Range("size", s0, s1);
  Ramp ramp = f.Colors("colors");  // shadow .. light
  for (int i = 0; i < n; ++i) {
    float x = rng.Range(0, img.w()), y = rng.Range(y0, y1), s = rng.Range(s0, s1);
    // Larger clouds get more puffs: a size of 20 gives 6, a size of 50 gives 9.
    int puffs = 4 + static_cast<int>(s / 10);
    std::vector<std::array<float, 3>> ps;
    for (int k = 0; k < puffs; ++k) {
      float px = x + rng.Range(-s, s), py = y + rng.Range(-s * 0.12f, s * 0.1f);
      // Puffs shrink away from the middle. At the full distance s the factor is 1 - 1/1.6 = 0.375,
      // so the cloud tapers at both ends.
      float pr = rng.Range(s * 0.25f, s * 0.45f) * (1.0f - std::fabs(px - x) / (s * 1.6f));
      ps.push_back({px, py, pr});
    }
    // The puffs already hold absolute positions, so the wrap starts from offset 0. They were
    // chosen beforehand, which keeps the three copies alike.
    Wrapped(img, 0, [&](float off) {
      // All shadows go down first, then all bodies, then all highlights. Drawn puff by puff, a
      // shadow would cut across its neighbour and the cloud would fall apart into balls.
      for (const auto& p : ps) img.Ellipse(p[0] + off, p[1] + 1.5f, p[2] * 1.3f, p[2] * 0.7f, ramp.front());
      for (const auto& p : ps)
        img.Ellipse(p[0] + off, p[1], p[2] * 1.3f, p[2] * 0.65f, ramp.size() > 1 ? ramp[1] : ramp[0]);
      for (const auto& p : ps)
        img.Ellipse(p[0] + off - p[2] * 0.2f, p[1] - p[2] * 0.2f, p[2] * 0.8f, p[2] * 0.35f, ramp.back());
    });
  }
}

void PaintSun(Image& img, const Feature& f) {
  float x = f.Num("x", 400), y = f.Num("y", 80), r = f.Num("r", 20);
  Rgba col = f.Color("color", {255, 240, 200, 255});
  Rgba glow = f.Color("glow", {255, 240, 200, 60});
  // The halo goes from the largest disc to the smallest, so the inner ones are not covered: for a
  // radius of 20 they are 41, 34 and 27 pixels.
  for (int k = 3; k >= 1; --k) img.Disc(x, y, r + k * r * 0.35f, glow);
  img.Disc(x, y, r, col);
  // A crescent is made by covering part of the disc with the sky colour, so "sky" has to match the
  // gradient at that height or the covering disc shows.
  if (f.Num("crescent", 0) > 0) img.Disc(x + r * 0.45f, y - r * 0.2f, r * 0.85f, f.Color("sky", {20, 20, 50, 255}));
}

void PaintStars(Image& img, const Feature& f) {
  Rng rng(f.Seed());
  int n = std::clamp(static_cast<int>(f.Num("count", 60)), 0, 2000);
  float maxY = f.Num("maxY", 120);
  Rgba col = f.Color("color", {255, 255, 230, 255});
  for (int i = 0; i < n; ++i) {
    int x = rng.Int(0, img.w() - 1), y = rng.Int(0, static_cast<int>(maxY));
    // Stars fade towards maxY: the alpha is at most 255 at the top and sinks to 110 at the lower
    // limit.
    float t = 1.0f - y / maxY;
    img.Blend(x, y, col.WithAlpha(static_cast<int>(110 + 145 * t * rng.Range(0.3f, 1.0f))));
    // About one star in ten gets four faint arms and reads as a brighter one.
    if (rng.Int(0, 9) == 0) {
      img.Blend(x - 1, y, col.WithAlpha(90));
      img.Blend(x + 1, y, col.WithAlpha(90));
      img.Blend(x, y - 1, col.WithAlpha(90));
      img.Blend(x, y + 1, col.WithAlpha(90));
    }
  }
}

void PaintFog(Image& img, const Feature& f) {
  float y = f.Num("y", 150), h = f.Num("height", 60);
  Rgba col = f.Color("color", {255, 255, 255, 80});
  for (int j = 0; j < static_cast<int>(h); ++j) {
    // The density is 1 in the middle row and falls to 0 at the upper and lower edges. It is
    // compared with a Bayer pattern, so the fog thins out by having fewer pixels, not weaker ones.
    float t = 1.0f - std::fabs(j - h / 2) / (h / 2);
    for (int x = 0; x < img.w(); ++x)
      if (t * 0.9f > Bayer(x, static_cast<int>(y) + j)) img.Blend(x, static_cast<int>(y) + j, col);
  }
}

void PaintBamboo(Image& img, const Feature& f) {
  Rng rng(f.Seed());
  int n = std::clamp(static_cast<int>(f.Num("count", 12)), 1, 200);
  float w0 = 3, w1 = 6;
  f.Range("width", w0, w1);
  Ramp ramp = f.Colors("colors");  // dark, mid, light
  Rgba leaf = f.Color("leaves", ramp.back());
  Rgba leafDark = f.Color("leavesDark", ramp.front());
  for (int i = 0; i < n; ++i) {
    // Each stalk gets its own slot and is shifted within it, so stalks are irregular but never all
    // in one place. Twelve stalks over 480 pixels have slots of 40, and the first stands between 4
    // and 36.
    float x = (i + rng.Range(0.1f, 0.9f)) * img.w() / n;
    float w = rng.Range(w0, w1);
    float lean = rng.Range(-0.05f, 0.05f);
    int seg = static_cast<int>(rng.Range(22, 34));
    // Shifts the joints along the stalk, so neighbouring stalks do not have theirs at the same
    // height.
    int nodeOff = rng.Int(0, seg);
    Wrapped(img, x, [&](float bx) {
      for (int y = 0; y < img.h(); ++y) {
        // The foot stays at bx and the shift grows upwards: a lean of 0.05 over 240 rows moves the
        // top by 12 pixels.
        float cx = bx + lean * (img.h() - y);
        int x0 = static_cast<int>(std::floor(cx - w / 2)), x1 = static_cast<int>(std::floor(cx + w / 2));
        bool node = (y + nodeOff) % seg == 0;
        for (int xx = x0; xx <= x1; ++xx) {
          Rgba col = ramp.size() > 1 ? ramp[1] : ramp[0];
          // Later tests win: light left edge, dark right edge, then the joint and the dark row
          // under it across the full width. A stalk one pixel wide keeps the light edge, since x1
          // must be greater than x0 for the dark one.
          if (xx == x0) col = ramp.back();
          if (xx == x1 && x1 > x0) col = ramp.front();
          if (node) col = ramp.back().Mix({255, 255, 255, 255}, 0.15f);
          if ((y + nodeOff) % seg == 1) col = ramp.front();
          img.Set(xx, y, col);
        }
        // Leaf sprays at some nodes.
        if (node && (y / seg + i) % 3 == 0) {
          // One joint in three carries leaves, and the joint number is 3 higher each time, so it
          // changes between odd and even and the sprays switch sides up the stalk.
          float dir = ((y / seg + i) & 1) ? 1.0f : -1.0f;
          // The three leaves fan out, reaching 9, 12 and 15 pixels sideways and ending 3 above, 1
          // below and 5 below the joint.
          for (int k = 0; k < 3; ++k) {
            P2 a{cx + dir * w / 2, static_cast<float>(y)};
            P2 b{cx + dir * (9.0f + 3 * k), y - 3.0f + 4.0f * k};
            img.Capsule(a, b, 1.1f, k == 1 ? leafDark : leaf);
          }
        }
      }
    });
  }
}

// Draws one tree standing on `base`, with all sizes taken from h. Any style other than "pine" gets
// the round canopy, and only that one uses the random generator.
void Tree(Image& img, float x, float base, float h, const std::string& style, const Ramp& ramp, Rgba trunk, Rng& rng) {
  if (style == "pine") {
    img.Capsule({x, base}, {x, base - h * 0.3f}, std::max(1.0f, h * 0.03f), trunk);
    int tiers = 4;
    for (int t = 0; t < tiers; ++t) {
      // Tiers are drawn from the bottom up, each overlapping the one below and narrower by a fifth
      // of the lowest one's width. The top one ends 1.12 h above the base, so a pine with h = 50
      // is 56 pixels tall.
      float ty = base - h * 0.2f - t * h * 0.2f;
      float tw = h * 0.38f * (1.0f - t * 0.2f);
      std::vector<P2> tri = {
          {x - tw, ty}, {x + tw, ty}, {x + tw * 0.15f, ty - h * 0.32f}, {x - tw * 0.15f, ty - h * 0.32f}};
      img.Polygon(tri, ramp.front());
      std::vector<P2> lit = {{x - tw * 0.85f, ty - 1.5f}, {x + tw * 0.1f, ty - 1.5f}, {x - tw * 0.05f, ty - h * 0.3f}};
      img.Polygon(lit, ramp.size() > 1 ? ramp[1] : ramp[0]);
    }
  } else {
    // Round or blossom canopies: clustered blobs over a forked trunk.
    img.Capsule({x, base}, {x, base - h * 0.45f}, std::max(1.2f, h * 0.045f), trunk);
    img.Capsule({x, base - h * 0.35f}, {x + h * 0.18f, base - h * 0.6f}, std::max(0.8f, h * 0.03f), trunk);
    img.Capsule({x, base - h * 0.4f}, {x - h * 0.16f, base - h * 0.62f}, std::max(0.8f, h * 0.03f), trunk);
    int blobs = 7;
    std::vector<std::array<float, 3>> b;
    // The values stand in braces, which C++ evaluates from left to right, so the random numbers
    // are drawn in a fixed order and the same seed gives the same canopy.
    for (int k = 0; k < blobs; ++k)
      b.push_back({x + rng.Range(-h * 0.3f, h * 0.3f), base - h * 0.62f + rng.Range(-h * 0.2f, h * 0.15f),
                   rng.Range(h * 0.14f, h * 0.22f)});
    // Shadow, body and highlight are separate passes over all blobs, so they merge into one
    // canopy, as the puffs of a cloud do.
    for (const auto& e : b) img.Disc(e[0], e[1] + 1.5f, e[2], ramp.front());
    for (const auto& e : b) img.Disc(e[0] - 0.5f, e[1], e[2] * 0.92f, ramp.size() > 1 ? ramp[1] : ramp[0]);
    for (const auto& e : b) img.Disc(e[0] - e[2] * 0.3f, e[1] - e[2] * 0.35f, e[2] * 0.45f, ramp.back());
  }
}

void PaintTrees(Image& img, const Feature& f) {
  Rng rng(f.Seed());
  int n = std::clamp(static_cast<int>(f.Num("count", 8)), 1, 200);
  float h0 = 40, h1 = 80, b0 = 180, b1 = 180;
  f.Range("height", h0, h1);
  f.Range("base", b0, b1);
  // A style that is not a string throws here, unlike colours and ranges, which are reported and
  // replaced.
  std::string style = f.j.value("style", std::string("round"));
  Ramp ramp = f.Colors("colors");
  Rgba trunk = f.Color("trunk", {60, 40, 30, 255});
  for (int i = 0; i < n; ++i) {
    float x = (i + rng.Range(0.1f, 0.9f)) * img.w() / n, h = rng.Range(h0, h1), base = rng.Range(b0, b1);
    // Tree draws random numbers itself, so each wrapped copy gets a fresh generator with this same
    // seed. With one shared generator the copies would differ and the halves at the two edges
    // would not match.
    std::uint32_t s = rng.Next();
    Wrapped(img, x, [&](float bx) {
      Rng local(s);
      Tree(img, bx, base, h, style, ramp, trunk, local);
    });
  }
}

void PaintTrunks(Image& img, const Feature& f) {
  Rng rng(f.Seed());
  int n = std::clamp(static_cast<int>(f.Num("count", 6)), 1, 200);
  float w0 = 8, w1 = 16;
  f.Range("width", w0, w1);
  Ramp ramp = f.Colors("colors");
  Rgba leaf = f.Color("leaves", ramp.back());
  for (int i = 0; i < n; ++i) {
    float x = (i + rng.Range(0.1f, 0.9f)) * img.w() / n, w = rng.Range(w0, w1);
    Wrapped(img, x, [&](float bx) {
      for (int y = 0; y < img.h(); ++y) {
        // The lowest 30 rows spread into roots, by up to 7.25 pixels on each side in the last row.
        float flare = y > img.h() - 30 ? (y - (img.h() - 30)) * 0.25f : 0;
        int x0 = static_cast<int>(bx - w / 2 - flare), x1 = static_cast<int>(bx + w / 2 + flare);
        for (int xx = x0; xx <= x1; ++xx) {
          // Position across the trunk from 0 to 1; the minimum of 1 avoids a division by zero when
          // the trunk is a single pixel wide.
          float t = static_cast<float>(xx - x0) / std::max(1, x1 - x0);
          Rgba col = RampAt(ramp, 1.0f - t, xx, y, true);
          // Marks every eleventh column dark and moves the pattern every five rows, which gives
          // short bark streaks without random numbers.
          if (((xx * 7 + y / 5 * 13) % 11) == 0) col = ramp.front();
          img.Set(xx, y, col);
        }
      }
      // Four overlapping leaf masses hide the top of the trunk, alternately centred 8 and 18
      // pixels down.
      for (int k = 0; k < 4; ++k) img.Ellipse(bx + (k - 1.5f) * w, 8.0f + (k & 1) * 10, w * 1.2f, 10, leaf);
    });
  }
}

// Builds upwards from `base`, with y as the running top. A storey takes 9 s for the body and 5 s
// for the roof, and the next one is 0.84 times as wide. Three storeys at scale 1 are 42 pixels,
// and the spire adds 12.
void Pagoda(Image& img, float x, float base, int tiers, float s, const Ramp& ramp, Rgba light) {
  float y = base;
  float w = 26 * s;
  for (int t = 0; t < tiers; ++t) {
    float bodyH = 9 * s, bodyW = w * 0.62f;
    img.FillRect(static_cast<int>(x - bodyW / 2), static_cast<int>(y - bodyH), static_cast<int>(bodyW),
                 static_cast<int>(bodyH), ramp.front());
    // A window colour with zero alpha, the default, means no windows. The minimum size of 1 keeps
    // them visible at small scales.
    if (light.a)
      img.FillRect(static_cast<int>(x - 1.5f * s), static_cast<int>(y - bodyH * 0.7f),
                   std::max(1, static_cast<int>(3 * s)), std::max(1, static_cast<int>(3 * s)), light);
    y -= bodyH;
    // Roof with upturned eaves.
    std::vector<P2> roof = {{x - w / 2 - 3 * s, y + 1}, {x - w / 2, y - 2 * s}, {x - w * 0.25f, y - 5 * s},
                            {x + w * 0.25f, y - 5 * s}, {x + w / 2, y - 2 * s}, {x + w / 2 + 3 * s, y + 1}};
    img.Polygon(roof, ramp.size() > 1 ? ramp[1] : ramp[0]);
    img.HLine(static_cast<int>(x - w / 2 - 3 * s), static_cast<int>(x + w / 2 + 3 * s), static_cast<int>(y),
              ramp.back());
    y -= 5 * s;
    w *= 0.84f;
  }
  img.Capsule({x, y}, {x, y - 12 * s}, std::max(0.6f, 0.8f * s), ramp.front());
  for (int k = 0; k < 3; ++k) img.Disc(x, y - 3 * s - k * 3 * s, 1.4f * s, ramp.front());
}

void PaintPagodas(Image& img, const Feature& f) {
  Ramp ramp = f.Colors("colors");
  Rgba light = f.Color("window", {0, 0, 0, 0});
  float base = f.Num("base", 170), scale = f.Num("scale", 1);
  int tiers = std::clamp(static_cast<int>(f.Num("tiers", 3)), 1, 9);
  auto xs = f.j.find("x");
  if (xs == f.j.end() || !xs->is_array()) {
    f.c.DataError(f.file, f.key + ".x", "missing or not a list of positions");
    return;
  }
  for (const auto& v : *xs) {
    // Entries that are not numbers are passed over and the remaining positions are still drawn.
    if (!v.is_number()) continue;
    Wrapped(img, v.get<float>(), [&](float bx) { Pagoda(img, bx, base, tiers, scale, ramp, light); });
  }
}

void PaintTorii(Image& img, const Feature& f) {
  Ramp ramp = f.Colors("colors");
  float base = f.Num("base", 190), h = f.Num("height", 50);
  auto xs = f.j.find("x");
  if (xs == f.j.end() || !xs->is_array()) {
    f.c.DataError(f.file, f.key + ".x", "missing or not a list of positions");
    return;
  }
  for (const auto& v : *xs) {
    if (!v.is_number()) continue;
    Wrapped(img, v.get<float>(), [&](float x) {
      // The posts lean inwards: at a height of 50 the width is 45, so they stand 15.75 pixels from
      // the middle at the foot and 14.4 at the top.
      float w = h * 0.9f, pw = std::max(1.5f, h * 0.05f);
      img.Capsule({x - w * 0.35f, base}, {x - w * 0.32f, base - h}, pw, ramp.front());
      img.Capsule({x + w * 0.35f, base}, {x + w * 0.32f, base - h}, pw, ramp.front());
      img.FillRect(static_cast<int>(x - w * 0.45f), static_cast<int>(base - h * 0.78f), static_cast<int>(w * 0.9f),
                   std::max(2, static_cast<int>(h * 0.06f)), ramp.front());
      // The top beam is wider along its upper edge than its lower one, which slants its ends.
      std::vector<P2> top = {{x - w * 0.62f, base - h - 3},
                             {x + w * 0.62f, base - h - 3},
                             {x + w * 0.55f, base - h + h * 0.06f},
                             {x - w * 0.55f, base - h + h * 0.06f}};
      img.Polygon(top, ramp.size() > 1 ? ramp[1] : ramp[0]);
      img.HLine(static_cast<int>(x - w * 0.62f), static_cast<int>(x + w * 0.62f), static_cast<int>(base - h - 4),
                ramp.back());
    });
  }
}

void PaintHouses(Image& img, const Feature& f) {
  Rng rng(f.Seed());
  int n = std::clamp(static_cast<int>(f.Num("count", 6)), 1, 200);
  float base = f.Num("base", 200), s = f.Num("scale", 1);
  Ramp wall = f.Colors("walls"), roof = f.Colors("roofs");
  Rgba window = f.Color("window", {255, 200, 90, 255});
  Rgba lantern = f.Color("lantern", {0, 0, 0, 0});
  float slot = static_cast<float>(img.w()) / n;
  for (int i = 0; i < n; ++i) {
    float x = i * slot + rng.Range(0, slot * 0.2f);
    // A house may start a fifth into its slot and fill up to 0.95 of it, so it can reach 15
    // percent into the next slot and the street closes up in places.
    float w = rng.Range(slot * 0.7f, slot * 0.95f), hh = rng.Range(22, 34) * s;
    int floors = rng.Int(1, 2);
    // Chosen before the wrap, so that the copies have the same windows lit.
    int lit = rng.Int(0, 3);
    Wrapped(img, x, [&](float bx) {
      float top = base - hh * floors;
      // The wall goes 40 pixels below the base, so no gap opens under the house.
      img.FillRect(static_cast<int>(bx), static_cast<int>(top), static_cast<int>(w), static_cast<int>(base - top) + 40,
                   wall.size() > 1 ? wall[1] : wall[0]);
      // Timber frame and lit paper windows.
      for (int fl = 0; fl < floors; ++fl) {
        float fy = base - hh * (fl + 1);
        img.HLine(static_cast<int>(bx), static_cast<int>(bx + w), static_cast<int>(fy + hh - 2), wall.front());
        for (int k = 0; k < 3; ++k) {
          float wx = bx + w * (0.15f + 0.3f * k);
          // k takes three values in a row, so exactly one window of each floor is dark, and its
          // place moves by one from floor to floor.
          bool on = (k + fl + lit) % 3 != 0;
          img.FillRect(static_cast<int>(wx), static_cast<int>(fy + hh * 0.3f), static_cast<int>(w * 0.18f),
                       static_cast<int>(hh * 0.38f), on ? window : wall.front());
          if (on)
            img.VLine(static_cast<int>(wx + w * 0.09f), static_cast<int>(fy + hh * 0.3f),
                      static_cast<int>(fy + hh * 0.68f), wall.front());
        }
      }
      std::vector<P2> r = {{bx - 6 * s, top + 2},
                           {bx + w + 6 * s, top + 2},
                           {bx + w * 0.78f, top - 12 * s},
                           {bx + w * 0.22f, top - 12 * s}};
      img.Polygon(r, roof.size() > 1 ? roof[1] : roof[0]);
      // One tile line every 4 pixels of the house's width, drawn over the roof and before its
      // edges so that those stay unbroken.
      for (int k = 0; k < static_cast<int>(w / 4); ++k)
        img.VLine(static_cast<int>(bx + k * 4 + 1), static_cast<int>(top - 9 * s), static_cast<int>(top + 1),
                  roof.front());
      img.HLine(static_cast<int>(bx + w * 0.22f), static_cast<int>(bx + w * 0.78f), static_cast<int>(top - 12 * s),
                roof.back());
      img.HLine(static_cast<int>(bx - 6 * s), static_cast<int>(bx + w + 6 * s), static_cast<int>(top + 2),
                roof.front());
      // Lanterns are off unless a colour is given, since the default has zero alpha.
      if (lantern.a) {
        float lx = bx + w * 0.5f, ly = top + 8;
        img.VLine(static_cast<int>(lx), static_cast<int>(top + 2), static_cast<int>(ly - 3), roof.front());
        img.Disc(lx, ly, 6, lantern.WithAlpha(50));
        img.Ellipse(lx, ly, 2.5f, 3.5f, lantern);
      }
    });
  }
}

void PaintStoneLanterns(Image& img, const Feature& f) {
  Ramp ramp = f.Colors("colors");
  Rgba light = f.Color("light", {255, 220, 120, 255});
  float base = f.Num("base", 200), s = f.Num("scale", 1);
  auto xs = f.j.find("x");
  if (xs == f.j.end() || !xs->is_array()) return;
  for (const auto& v : *xs) {
    if (!v.is_number()) continue;
    Wrapped(img, v.get<float>(), [&](float x) {
      // The parts stack up from the foot: base 3 s, post 9 s, lamp house 7 s and a cap of 6 s, 25
      // s in all. The light is painted over the lamp house, so it has to follow it.
      img.FillRect(static_cast<int>(x - 5 * s), static_cast<int>(base - 3 * s), static_cast<int>(10 * s),
                   static_cast<int>(3 * s), ramp.front());
      // The middle of the ramp is valid for any length: index 0 for one colour, 1 for two or
      // three.
      img.FillRect(static_cast<int>(x - 2 * s), static_cast<int>(base - 12 * s), static_cast<int>(4 * s),
                   static_cast<int>(9 * s), ramp[ramp.size() / 2]);
      img.FillRect(static_cast<int>(x - 4 * s), static_cast<int>(base - 19 * s), static_cast<int>(8 * s),
                   static_cast<int>(7 * s), ramp[ramp.size() / 2]);
      img.FillRect(static_cast<int>(x - 2 * s), static_cast<int>(base - 17 * s), static_cast<int>(4 * s),
                   static_cast<int>(3 * s), light);
      std::vector<P2> cap = {{x - 7 * s, base - 19 * s}, {x + 7 * s, base - 19 * s}, {x, base - 25 * s}};
      img.Polygon(cap, ramp.back());
    });
  }
}

void PaintPetals(Image& img, const Feature& f) {
  Rng rng(f.Seed());
  int n = std::clamp(static_cast<int>(f.Num("count", 40)), 0, 5000);
  Ramp ramp = f.Colors("colors");
  float y0 = 0, y1 = static_cast<float>(img.h());
  f.Range("y", y0, y1);
  for (int i = 0; i < n; ++i) {
    int x = rng.Int(0, img.w() - 1), y = static_cast<int>(rng.Range(y0, y1));
    // The index range needs at least one colour, which Colors guarantees.
    Rgba c = ramp[rng.Int(0, static_cast<int>(ramp.size()) - 1)];
    img.Set(x, y, c);
    // Each petal is two pixels, lying or standing with equal chance.
    if (rng.Int(0, 1))
      img.Set(x + 1, y, c);
    else
      img.Set(x, y + 1, c);
  }
}

// Chooses the painter by "kind". A missing kind becomes an empty string, matches none of the names
// and is reported like an unknown one. A new feature needs its branch here.
void PaintFeature(Image& img, const Feature& f) {
  const std::string kind = f.j.value("kind", std::string());
  if (kind == "ridge")
    PaintRidge(img, f);
  else if (kind == "fuji")
    PaintFuji(img, f);
  else if (kind == "clouds")
    PaintClouds(img, f);
  else if (kind == "sun")
    PaintSun(img, f);
  else if (kind == "stars")
    PaintStars(img, f);
  else if (kind == "fog")
    PaintFog(img, f);
  else if (kind == "bamboo")
    PaintBamboo(img, f);
  else if (kind == "trees")
    PaintTrees(img, f);
  else if (kind == "trunks")
    PaintTrunks(img, f);
  else if (kind == "pagodas")
    PaintPagodas(img, f);
  else if (kind == "torii")
    PaintTorii(img, f);
  else if (kind == "houses")
    PaintHouses(img, f);
  else if (kind == "stoneLanterns")
    PaintStoneLanterns(img, f);
  else if (kind == "petals")
    PaintPetals(img, f);
  else
    f.c.DataError(f.file, f.key + ".kind", "is not a known feature kind");
}

Image PaintPiece(const Content& c, const nlohmann::json& piece, int w, int h, const std::string& file,
                 const std::string& key, bool smoothSky = false) {
  Image img(w, h);
  // Without a sky the image keeps its blank ground, which is how a layer lets the pictures behind
  // it show through.
  if (piece.contains("sky")) {
    Feature f{c, piece, file, key};
    if (smoothSky)
      SmoothVerticalGradient(img, 0, h - 1, f.Colors("sky"));
    else
      VerticalGradient(img, 0, h - 1, f.Colors("sky"));
  }
  if (!piece.contains("features")) return img;
  if (!piece["features"].is_array()) {
    c.DataError(file, key + ".features", "is not an array");
    return img;
  }
  for (size_t i = 0; i < piece["features"].size(); ++i) {
    const nlohmann::json& fj = piece["features"][i];
    // A bad entry is reported with its index and skipped, so the remaining features keep their
    // order and are still painted.
    if (!fj.is_object()) {
      c.DataError(file, key + ".features[" + std::to_string(i) + "]", "is not an object");
      continue;
    }
    PaintFeature(img, Feature{c, fj, file, key + ".features[" + std::to_string(i) + "]"});
  }
  return img;
}

/// The foot of a backdrop darkens into the pit colour below the level's ground line, so a gap
/// between ground pieces reads as a drop rather than as more of the scenery. Rows from `top`
/// (pixels from the top) blend towards `color` over `depth` rows; alpha is kept, so a layer's
/// transparent parts stay transparent.
struct Pit {
  int top = 0;
  int depth = 1;
  Rgba color{};
  bool on = false;
};

Pit ReadPit(const Content& c, const nlohmann::json& doc, const nlohmann::json& def, const std::string& file,
            const std::string& key) {
  Pit pit;
  // The shared settings come first and the backdrop's own second, so the second can override the
  // first.
  const nlohmann::json* settings[] = {doc.contains("pit") ? &doc["pit"] : nullptr,
                                      def.contains("pit") ? &def["pit"] : nullptr};
  const std::string keys[] = {"pit", key + ".pit"};
  for (int i = 0; i < 2; ++i) {
    if (!settings[i]) continue;
    if (!settings[i]->is_object()) {
      c.DataError(file, keys[i], "is not an object");
      continue;
    }
    Feature f{c, *settings[i], file, keys[i]};
    // The value so far serves as the default, so a backdrop overrides setting by setting: with a
    // shared top of 200, one that names only a colour keeps 200.
    pit.top = static_cast<int>(f.Num("top", static_cast<float>(pit.top)));
    // At least 1, because WithPit divides by the depth.
    pit.depth = std::max(1, static_cast<int>(f.Num("depth", static_cast<float>(pit.depth))));
    pit.color = f.Color("color", pit.color);
    // Naming a colour at either level switches the pit on. A backdrop can change a shared pit but
    // has no way to switch it off.
    pit.on = pit.on || settings[i]->contains("color");
  }
  return pit;
}

Image WithPit(Image img, const Pit& pit) {
  if (!pit.on) return img;
  for (int y = std::max(0, pit.top); y < img.h(); ++y) {
    // The first row already gets a share of the pit colour: with a depth of 4 the rows take 0.25,
    // 0.5, 0.75 and then 1 down to the bottom.
    const float t = std::min(1.0f, static_cast<float>(y - pit.top + 1) / static_cast<float>(pit.depth));
    for (int x = 0; x < img.w(); ++x) {
      const Rgba px = img.Get(x, y);
      if (!px.Opaque()) continue;
      // The pit colour takes over the pixel's own alpha first, so mixing the two cannot change it.
      img.Set(x, y, px.Mix(pit.color.WithAlpha(px.a), t));
    }
  }
  return img;
}

}  // namespace

// Adds one atlas named "bg_" plus its key for each backdrop to `out`. The contact sheet recognises
// backdrops by that prefix and looks for the same sprite names: background and layer1 to layer3.
void BackdropPainter::Paint(const Content& c, std::vector<std::unique_ptr<Atlas>>& out) {
  const nlohmann::json& doc = c.Json("backdrops");
  const std::string file = "backdrops.json";
  // Sizes are clamped before any image is made, so a wrong number cannot ask for an empty or
  // enormous one.
  const int bgW = std::clamp(static_cast<int>(c.Number(doc, file, "backgroundWidth", 640)), 16, 2048);
  const int layerW = std::clamp(static_cast<int>(c.Number(doc, file, "layerWidth", 480)), 16, 2048);
  const int h = std::clamp(static_cast<int>(c.Number(doc, file, "height", 240)), 16, 1024);
  if (!doc.contains("backdrops") || !doc["backdrops"].is_object()) {
    c.DataError(file, "backdrops", "missing or not an object");
    return;
  }
  for (const auto& [name, def] : doc["backdrops"].items()) {
    if (!def.is_object()) {
      c.DataError(file, "backdrops." + name, "is not an object");
      continue;
    }
    auto atlas = std::make_unique<Atlas>("bg_" + name);
    const std::string key = "backdrops." + name;
    // Only reported: the sprite is still made from an empty object below, so the atlas has a
    // background in any case.
    if (!def.contains("background")) c.DataError(file, key + ".background", "missing: every backdrop needs one");
    const Pit pit = ReadPit(c, doc, def, file, key);
    atlas->Add(
        "background",
        WithPit(PaintPiece(c, def.value("background", nlohmann::json::object()), bgW, h, file, key + ".background"),
                pit),
        0.5f, 0.5f);
    // Layers are optional. They share one width, which may differ from the background's, and get
    // the same pit, so the ground line matches across them.
    for (const char* layer : {"layer1", "layer2", "layer3"})
      if (def.contains(layer))
        atlas->Add(layer, WithPit(PaintPiece(c, def[layer], layerW, h, file, key + "." + layer), pit), 0.5f, 0.5f);
    out.push_back(std::move(atlas));
  }
}

// Paints into an atlas it is given, where a screen replaces a sprite already added under the same
// name. The section is optional, so its absence is not reported, and screens get no pit.
void BackdropPainter::PaintScreens(const Content& c, Atlas& atlas) {
  const nlohmann::json& doc = c.Json("backdrops");
  const std::string file = "backdrops.json";
  if (!doc.contains("screens")) return;
  if (!doc["screens"].is_object()) {
    c.DataError(file, "screens", "is not an object");
    return;
  }
  for (const auto& [name, def] : doc["screens"].items()) {
    const std::string key = "screens." + name;
    if (!def.is_object()) {
      c.DataError(file, key, "is not an object");
      continue;
    }
    // Each screen has its own size, 480 by 270 unless set, and it is clamped in the call below.
    int w = static_cast<int>(c.Number(def, file, "width", 480, key)),
        h = static_cast<int>(c.Number(def, file, "height", 270, key));
    // Screen pictures are stretched over a whole panel, so their sky is blended, not dithered.
    atlas.Add(name, PaintPiece(c, def, std::clamp(w, 16, 2048), std::clamp(h, 16, 1024), file, key, true), 0.5f, 0.5f);
  }
}

}  // namespace artgen
