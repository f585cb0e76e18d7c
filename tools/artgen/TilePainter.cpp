#include "TilePainter.h"

#include <cmath>
#include <string>

#include "Paint.h"

namespace artgen {

namespace {

constexpr int kTile = 32;

struct Materials {
  Rgba outline, grassDark, grass, grassLight, earthDark, earth, earthLight, stoneDark, stone, stoneLight, moss,
      mossLight, roof, roofLight, roofDark, woodDark, wood, woodLight, iron, ironLight;
  explicit Materials(const Content& c)
      : outline(c.Color("outline")),
        grassDark(c.Color("grass_dark")),
        grass(c.Color("grass")),
        grassLight(c.Color("grass_light")),
        earthDark(c.Color("earth_dark")),
        earth(c.Color("earth")),
        earthLight(c.Color("earth_light")),
        stoneDark(c.Color("stone_dark")),
        stone(c.Color("stone")),
        stoneLight(c.Color("stone_light")),
        moss(c.Color("moss")),
        mossLight(c.Color("moss_light")),
        roof(c.Color("roof")),
        roofLight(c.Color("roof_light")),
        roofDark(c.Color("outline").Mix(c.Color("roof"), 0.5f)),
        woodDark(c.Color("wood_dark")),
        wood(c.Color("wood")),
        woodLight(c.Color("wood_light")),
        iron(c.Color("iron")),
        ironLight(c.Color("iron_light")) {}
};

/// The colour of material `m` at (x, y) of a surface whose top is y = 0; x is taken modulo the
/// period so tiles repeat. Transparent above the surface's ragged top.
Rgba Surface(const Materials& k, const std::string& m, int x, int y, int period, int height) {
  const int px = ((x % period) + period) % period;
  const float depth = static_cast<float>(y) / std::max(height, 1);
  auto fadeDark = [&](Rgba c) {
    return depth > 0.5f && (depth - 0.5f) * 1.4f > Bayer(x, y) ? c.Mix(k.outline, 0.35f) : c;
  };
  if (m == "grass") {
    int blade = static_cast<int>(Hash01(px, 0, 3) * 3.2f);
    if (y < 3 - blade) return {};
    if (y <= 4) return Hash01(px, y, 5) > 0.7f ? k.grassLight : (y <= 1 ? k.grassLight : k.grass);
    int drip = 6 + static_cast<int>(Hash01(px / 2, 1, 7) * 4);
    if (y < drip) return y == drip - 1 ? k.grassDark : k.grass;
    float n = Hash01(px / 3, y / 3, 11);
    Rgba c = n > 0.86f ? k.earthLight : (n < 0.12f ? k.earthDark : k.earth);
    if (Hash01(px / 2, y / 2, 13) > 0.965f) c = (y & 1) ? k.stoneDark : k.stone;
    return fadeDark(c);
  }
  if (m == "stone") {
    if (y < 5) {
      if (y == 0) return Hash01(px, 0, 2) > 0.6f ? k.mossLight : k.stoneLight;
      if (y == 4) return k.stoneDark;
      return Hash01(px / 3, y, 4) > 0.8f ? k.moss : k.stoneLight;
    }
    int row = (y - 5) / 9, ry = (y - 5) % 9;
    int off = (row & 1) ? 8 : 0;
    int bx = (px + off) % 16;
    if (ry == 8 || bx == 15) return k.stoneDark;
    float shade = Hash01((px + off) / 16 + x / period * 7, row, 9);
    Rgba c =
        shade > 0.66f ? k.stoneLight.Mix(k.stone, 0.5f) : (shade < 0.25f ? k.stone.Mix(k.stoneDark, 0.3f) : k.stone);
    if (ry == 0 || bx == 0) c = c.Mix(k.stoneLight, 0.5f);
    if (Hash01(px, y, 17) > 0.95f) c = k.stoneDark;
    return fadeDark(c);
  }
  if (m == "roof") {
    if (y < 6) {
      if (y == 0) return k.roofLight.Mix({255, 255, 255, 255}, 0.2f);
      if (y == 5) return k.outline;
      return (px % 8 == 0) ? k.roof : k.roofLight;
    }
    int ry = (y - 6) % 8;
    int col = px % 6;
    Rgba c = col <= 1 ? k.roofLight : (col == 5 ? k.roofDark : k.roof);
    if (ry == 7) c = k.roofDark;
    if (ry == 0) c = c.Mix(k.roofLight, 0.5f);
    return fadeDark(c);
  }
  // wood deck
  if (y == 0) return k.woodLight.Mix({255, 255, 255, 255}, 0.15f);
  int plank = y / 7, py = y % 7;
  int seam = (plank * 37) % period;
  if (py == 6 || px == seam) return k.woodDark;
  Rgba c = Hash01(px / 5 + plank * 11, plank, 21) > 0.5f ? k.wood : k.wood.Mix(k.woodLight, 0.35f);
  if (Hash01(px, y, 23) > 0.9f) c = k.woodDark.Mix(k.wood, 0.5f);
  if ((px == seam + 2 || px == seam - 2) && py == 3) c = k.iron;
  return fadeDark(c);
}

/// A ground piece w x h with optional capped sides.
Image Piece(const Materials& k, const std::string& m, int w, int h, bool capLeft, bool capRight, int period) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.Set(x, y, Surface(k, m, x, y, period, h));
  // Capped sides: a rounded, darker edge so a block reads as a solid lump.
  for (int side = 0; side < 2; ++side) {
    if ((side == 0 && !capLeft) || (side == 1 && !capRight)) continue;
    for (int y = 0; y < h; ++y) {
      int inset = y < 4 ? 3 - y : 0;
      if (y < 4 && inset < 0) inset = 0;
      for (int i = 0; i < inset; ++i) img.Set(side == 0 ? i : w - 1 - i, y, {});
      int ex = side == 0 ? inset : w - 1 - inset;
      if (img.Get(ex, y).a) img.Set(ex, y, k.outline);
      int ex2 = side == 0 ? inset + 1 : w - 2 - inset;
      Rgba c = img.Get(ex2, y);
      if (c.a) img.Set(ex2, y, side == 0 ? c.Mix({255, 255, 255, 255}, 0.15f) : c.Mix(k.outline, 0.3f));
    }
  }
  // A dark line along the top edge where the surface meets the air.
  Image lined = img;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (img.Get(x, y).a) {
        if (y > 0) lined.Set(x, y - 1, k.outline);
        break;
      }
  return lined;
}

Image Platform(const Materials& k, int w, int h, bool metal) {
  Image img(w, h);
  const int top = 10;
  for (int y = 0; y < top; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba c = (y == 1) ? k.woodLight : (y == top - 1 ? k.woodDark : k.wood);
      if (y > 1 && y < top - 1 && (x % 25 == 0)) c = k.woodDark;
      if (y > 1 && y < top - 1 && Hash01(x / 6, y, 31) > 0.8f) c = k.wood.Mix(k.woodLight, 0.4f);
      img.Set(x, y, c);
    }
  // Cross beams under the deck.
  for (int bx : {6, w - 12}) {
    img.FillRect(bx, top, 6, h - top, k.woodDark);
    img.FillRect(bx + 1, top, 2, h - top, k.wood);
  }
  if (metal) {
    for (int bx : {0, w - 6}) {
      img.FillRect(bx, 0, 6, top, k.iron);
      img.FillRect(bx + 1, 1, 4, 1, k.ironLight);
      img.Set(bx + 2, 4, k.outline);
      img.Set(bx + 3, 6, k.outline);
    }
  }
  img.Outline(k.outline);
  return img.Crop(0, 0, w, h);
}

}  // namespace

void TilePainter::Paint(const Content& c, Atlas& tiles) {
  const Materials k(c);
  for (const std::string m : {"grass", "stone", "roof", "wood"}) {
    // Tiles: a top row (left end, middle, right end) and the fill below it.
    tiles.Add(m + "_top_left", Piece(k, m, kTile, kTile, true, false, kTile), 0.5f, 0.5f);
    tiles.Add(m + "_top", Piece(k, m, kTile, kTile, false, false, kTile), 0.5f, 0.5f);
    tiles.Add(m + "_top_right", Piece(k, m, kTile, kTile, false, true, kTile), 0.5f, 0.5f);
    Image fill(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) fill.Set(x, y, Surface(k, m, x, y + 14, kTile, 60));
    tiles.Add(m + "_fill", fill, 0.5f, 0.5f);
    // Whole blocks, one world unit deep, pivot at the middle of the top edge. Blocks have open
    // sides so a run of them reads as one ground; islands are capped on both sides; the edge
    // pieces cap a run from outside (pivot on the side that touches it).
    for (int units : {1, 2, 4, 8}) {
      tiles.Add(m + "_block_" + std::to_string(units), Piece(k, m, 100 * units, 100, false, false, 100), 0.5f, 1.0f);
      tiles.Add(m + "_island_" + std::to_string(units), Piece(k, m, 100 * units, 100, true, true, 100 * units), 0.5f,
                1.0f);
    }
    Image edge = Piece(k, m, 100, 100, true, true, 100);
    tiles.Add(m + "_edge_left", edge.Crop(0, 0, 12, 100), 1.0f, 1.0f);
    tiles.Add(m + "_edge_right", edge.Crop(88, 0, 12, 100), 0.0f, 1.0f);
    tiles.Add(m + "_step", Piece(k, m, 50, 50, true, true, 50), 0.5f, 1.0f);
    tiles.Add(m + "_pillar", Piece(k, m, 50, 200, true, true, 50), 0.5f, 1.0f);
  }
  for (int units : {1, 2, 3})
    tiles.Add("wood_platform_" + std::to_string(units), Platform(k, 100 * units, 16, false), 0.5f, 1.0f);
}

}  // namespace artgen
