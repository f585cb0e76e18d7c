/*
 * Draws small scenery sprites in code and adds them to an atlas under fixed names. One Kit, built
 * from the content, supplies palette colours to each drawing function, which returns a finished
 * image. Within an image, later shapes cover earlier ones, so the order of calls decides what lies
 * in front, and the outline, where there is one, comes last to go round the whole silhouette.
 * Variation comes from variant numbers and fixed random seeds.
 */
#include "DecorPainter.h"

#include <array>
#include <cmath>
#include <string>

#include "Paint.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;

// Holds a reference to the Content, which must outlive it. Ramps are passed dark, middle, light,
// and the code below indexes them in that order.
struct Kit {
  const Content& c;
  Rgba o;
  explicit Kit(const Content& content) : c(content), o(content.Color("outline")) {}
  Ramp R(const char* a, const char* b, const char* d) const { return {c.Color(a), c.Color(b), c.Color(d)}; }
};

/// Clustered lit blobs: bushes, canopies, blossom.
void Blobs(Image& img, float cx, float cy, float w, float h, int n, const Ramp& r, std::uint32_t seed) {
  Rng rng(seed);
  std::vector<std::array<float, 3>> b;
  // The braces fix the order of the three random draws: x, y, radius. Reordering them changes the
  // shapes a seed gives.
  for (int k = 0; k < n; ++k)
    b.push_back({cx + rng.Range(-w / 2, w / 2), cy + rng.Range(-h / 2, h / 3), rng.Range(h * 0.3f, h * 0.5f)});
  // Each shade is a full pass over the blobs, so they merge into one mass; finishing blob by blob
  // would lay dark discs over earlier highlights. A blob of radius 5 gets a middle disc of 4.5 and
  // a highlight of 2, shifted 1.5 left and 1.75 up.
  for (const auto& e : b) img.Disc(e[0], e[1] + 1, e[2], r[0]);
  for (const auto& e : b) img.Disc(e[0] - 0.5f, e[1], e[2] * 0.9f, r[1]);
  for (const auto& e : b) img.Disc(e[0] - e[2] * 0.3f, e[1] - e[2] * 0.35f, e[2] * 0.4f, r[2]);
}

// Size, blob count and seed depend on the variant alone, so the blossom bush made with variant 1
// has the same layout as bush_1 in other colours.
Image Bush(const Kit& k, int variant, bool blossom) {
  Image img(44, 24);
  Ramp r = blossom ? k.R("heart_dark", "heart_light", "white") : k.R("grass_dark", "grass", "grass_light");
  Blobs(img, 22, 15, 18 + variant * 3, 12, 6 + variant, r, 7 + variant);
  // Resets the bottom row before the outline is made, so the outline follows the cut shape.
  img.FillRect(0, 23, 44, 1, {});
  img.Outline(k.o);
  return img;
}

Image Rock(const Kit& k, int variant) {
  Image img(28, 18);
  Rng rng(31 + variant);
  std::vector<P2> pts;
  float w = 10.0f + variant * 3, h = 7.0f + variant * 2;
  for (int i = 0; i <= 8; ++i) {
    // Runs from pi to two pi, where the sine is negative, so the nine points arch upward from a
    // flat base at y 17. For variant 0 the middle point lands between y 9.3 and 11.4.
    float a = kPi + i * kPi / 8;
    pts.push_back({14 + std::cos(a) * w * rng.Range(0.85f, 1.05f), 17 + std::sin(a) * h * rng.Range(0.8f, 1.1f)});
  }
  img.Polygon(pts, k.c.Color("stone"));
  img.RimShade(0, -1, k.c.Color("stone_light"));
  img.RimShade(1, 0, k.c.Color("stone_dark"));
  // Uses 0.8 of the height, the lowest the middle point can be, to keep the centre speck on the
  // stone. Variant 0 gives rows 11, 12, 11.
  for (int i = 0; i < 3; ++i) img.Set(10 + i * 4, static_cast<int>(17 - h * 0.8f) + i % 2, k.c.Color("moss_light"));
  img.Outline(k.o);
  return img;
}

Image Tuft(const Kit& k, int variant) {
  Image img(16, 12);
  Rgba g[3] = {k.c.Color("grass_dark"), k.c.Color("grass"), k.c.Color("grass_light")};
  for (int i = 0; i < 5 + variant; ++i) {
    // Blades lean away from the fourth one: -2.4 pixels for the first, 0 for i = 3.
    float x = 3 + i * 2.0f, lean = (i - 3) * 0.8f;
    // Tip heights repeat every four blades and colours every three, which hides the pattern.
    // Variant 0 starts with tips at 3, 4, 5, 6.
    img.Capsule({x, 11.5f}, {x + lean, 3.0f + (i * 5 + variant) % 4}, 0.5f, g[i % 3]);
  }
  img.Outline(k.o);
  return img;
}

Image Fence(const Kit& k, bool bamboo) {
  Image img(64, 26);
  Ramp r = bamboo ? k.R("moss", "grass", "grass_light") : k.R("wood_dark", "wood", "wood_light");
  // Bamboo canes are 4 wide at a step of 5, leaving one-pixel gaps; wooden posts stand 15 apart.
  for (int x = 2; x < 64; x += bamboo ? 5 : 15) {
    BevelRect(img, x, bamboo ? 4 : 3, bamboo ? 4 : 4, bamboo ? 22 : 23, r);
    if (bamboo) img.HLine(x, x + 3, 12, r[0]);
  }
  // The rails come after the uprights so that they cross in front.
  BevelRect(img, 0, 8, 64, 3, bamboo ? k.R("rope", "straw_dark", "straw") : r);
  BevelRect(img, 0, 17, 64, 3, bamboo ? k.R("rope", "straw_dark", "straw") : r);
  img.Outline(k.o);
  return img;
}

Image Sign(const Kit& k) {
  Image img(26, 34);
  Ramp w = k.R("wood_dark", "wood", "wood_light");
  BevelRect(img, 11, 10, 4, 24, w);
  BevelRect(img, 2, 4, 22, 12, w);
  img.FillRect(5, 7, 16, 6, k.c.Color("paper"));
  // An arrow pointing on, the only "text" a sign needs.
  img.Polygon({{8, 9}, {15, 9}, {15, 7}, {19, 10}, {15, 13}, {15, 11}, {8, 11}}, k.c.Color("scarf"));
  img.Outline(k.o);
  return img;
}

Image SmallTree(const Kit& k, bool blossom) {
  Image img(60, 66);
  Ramp trunk = k.R("wood_dark", "wood", "wood_light");
  img.Capsule({30, 65}, {30, 36}, 2.5f, trunk[1]);
  img.Capsule({30, 44}, {39, 30}, 1.5f, trunk[1]);
  img.Capsule({30, 46}, {21, 32}, 1.5f, trunk[1]);
  img.VLine(29, 38, 64, trunk[2]);
  Ramp leaves = blossom ? k.R("heart_dark", "heart_light", "white") : k.R("grass_dark", "grass", "grass_light");
  // The crown goes on after the wood to overlap the branches. The two seeds give pine and sakura
  // different crowns.
  Blobs(img, 30, 26, 30, 22, 9, leaves, blossom ? 41 : 43);
  img.Outline(k.o);
  return img;
}

Image BambooClump(const Kit& k) {
  Image img(30, 90);
  Ramp r = k.R("grass_dark", "grass", "grass_light");
  for (int s = 0; s < 4; ++s) {
    // Staggers the tops without a random generator: 6, 19, 12 and 25 for the four stems.
    int x = 4 + s * 6, top = 6 + (s * 13) % 20;
    for (int y = top; y < 90; ++y)
      for (int dx = 0; dx < 4; ++dx) img.Set(x + dx, y, dx == 0 ? r[2] : (dx == 3 ? r[0] : r[1]));
    for (int y = top + 10; y < 90; y += 16) img.HLine(x, x + 3, y, r[2].Mix({255, 255, 255, 255}, 0.3f));
    // This leaf reaches across the next stem's columns and is covered where that stem, drawn
    // later, stands as high. The left leaf below lies over the previous stem instead.
    img.Capsule({x + 2.0f, top + 12.0f}, {x + 9.0f, top + 6.0f}, 1.0f, r[1]);
    img.Capsule({x + 2.0f, top + 20.0f}, {x - 5.0f, top + 14.0f}, 1.0f, r[2]);
  }
  img.Outline(k.o);
  return img;
}

Image Jizo(const Kit& k) {
  Image img(22, 30);
  Ramp s = k.R("stone_dark", "stone", "stone_light");
  BevelRect(img, 3, 25, 16, 5, s);
  // ShadedEllipse gets four shades here, so the middle one of the three-step ramp is repeated.
  ShadedEllipse(img, 11, 18, 6, 8, {s[0], s[1], s[1], s[2]});
  ShadedEllipse(img, 11, 8, 5, 5, {s[0], s[1], s[1], s[2]});
  // Drawn after head and body to cover the place where they overlap.
  img.Polygon({{5, 12}, {17, 12}, {15, 17}, {11, 19}, {7, 17}}, k.c.Color("scarf"));
  img.HLine(9, 10, 8, s[0]);
  img.HLine(12, 13, 8, s[0]);
  img.Outline(k.o);
  return img;
}

Image LanternString(const Kit& k) {
  Image img(100, 26);
  // The rope sags along half a sine wave, from row 3 at the left edge to row 8 near the middle.
  for (int x = 0; x < 100; ++x) img.Set(x, static_cast<int>(3 + std::sin(x / 99.0f * kPi) * 6), k.c.Color("rope"));
  for (int i = 0; i < 4; ++i) {
    // Repeats the rope's formula plus 8, so each lantern hangs at the same distance below it;
    // change both together.
    float x = 14 + i * 24.0f, y = 3 + std::sin(x / 99.0f * kPi) * 6 + 8;
    img.Disc(x, y, 6, k.c.Color("flame").WithAlpha(50));
    ShadedEllipse(
        img, x, y, 3.5f, 4.5f,
        {k.c.Color("lantern_red_dark"), k.c.Color("lantern_red"), k.c.Color("lantern_red"), k.c.Color("flame")});
    // These caps in the outline colour edge the lantern, as this picture gets no outline pass.
    img.HLine(static_cast<int>(x - 2), static_cast<int>(x + 1), static_cast<int>(y - 5), k.o);
    img.HLine(static_cast<int>(x - 2), static_cast<int>(x + 1), static_cast<int>(y + 4), k.o);
  }
  return img;
}

Image Well(const Kit& k) {
  Image img(40, 44);
  Ramp s = k.R("stone_dark", "stone", "stone_light"), w = k.R("wood_dark", "wood", "wood_light");
  BevelRect(img, 4, 30, 32, 14, s);
  for (int x = 4; x < 36; x += 8) img.VLine(x, 31, 43, s[0]);
  BevelRect(img, 6, 8, 3, 22, w);
  BevelRect(img, 31, 8, 3, 22, w);
  // Covers the tops of the posts, which start at row 8, so it must follow them.
  img.Polygon({{0, 9}, {40, 9}, {32, 1}, {8, 1}}, k.c.Color("roof"));
  img.HLine(8, 31, 1, k.c.Color("roof_light"));
  img.VLine(20, 9, 20, k.c.Color("rope"));
  // Hides the rope's end at row 20.
  BevelRect(img, 17, 20, 6, 5, w);
  img.Outline(k.o);
  return img;
}

}  // namespace

void DecorPainter::Paint(const Content& c, Atlas& a) {
  const Kit k(c);
  for (int i = 0; i < 3; ++i) {
    a.Add("bush_" + std::to_string(i), Bush(k, i, false));
    a.Add("rock_" + std::to_string(i), Rock(k, i));
    a.Add("grass_" + std::to_string(i), Tuft(k, i));
  }
  a.Add("bush_blossom", Bush(k, 1, true));
  a.Add("fence_wood", Fence(k, false));
  a.Add("fence_bamboo", Fence(k, true));
  a.Add("sign", Sign(k));
  a.Add("tree_pine", SmallTree(k, false));
  a.Add("tree_sakura", SmallTree(k, true));
  a.Add("bamboo_clump", BambooClump(k));
  a.Add("jizo", Jizo(k));
  a.Add("lantern_string", LanternString(k), 0.5f, 1.0f);
  a.Add("well", Well(k));
}

}  // namespace artgen
