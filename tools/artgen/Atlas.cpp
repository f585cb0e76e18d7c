/*
 * Collects named sprites, lays them out on one sheet and writes that sheet with an index of where
 * each sprite went. Sprites have no place until Write calls Pack, which sets the positions that
 * both the pixel copy and the index use. Painters can therefore add or replace sprites freely up
 * to that point.
 */
#include "Atlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace artgen {

namespace {
constexpr int kPadding = 2;
}

void Atlas::Add(const std::string& sprite, const Image& img, float px, float py) {
  for (Entry& e : m_sprites)
    if (e.name == sprite) {
      // The replacement keeps the old slot, so the order seen through Names does not change.
      e = Entry{sprite, img, px, py};
      return;
    }
  m_sprites.push_back(Entry{sprite, img, px, py});
}

std::vector<std::string> Atlas::Names() const {
  std::vector<std::string> out;
  for (const Entry& e : m_sprites) out.push_back(e.name);
  return out;
}

const Image* Atlas::Find(const std::string& sprite) const {
  // The pointer leads into the sprite list, so a later Add that makes the list grow leaves it
  // dangling.
  for (const Entry& e : m_sprites)
    if (e.name == sprite) return &e.img;
  return nullptr;
}

void Atlas::Pack() {
  // Tallest first, then by name, so the layout depends only on the sprites themselves.
  std::vector<Entry*> order;
  int area = 0, widest = 0;
  for (Entry& e : m_sprites) {
    order.push_back(&e);
    area += (e.img.w() + kPadding) * (e.img.h() + kPadding);
    widest = std::max(widest, e.img.w() + kPadding);
  }
  std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
    if (a->img.h() != b->img.h()) return a->img.h() > b->img.h();
    return a->name < b->name;
  });
  // The width doubles until it takes the widest sprite and its square covers the total area. An
  // area of 100000 exceeds 256 * 256 = 65536, so the sheet becomes 512 wide.
  int width = 256;
  while (width < widest || width * width < area) width *= 2;
  int x = kPadding, y = kPadding, shelf = 0;
  for (Entry* e : order) {
    // A sprite that would pass the right edge opens a new shelf below the tallest sprite of the
    // current one.
    if (x + e->img.w() + kPadding > width) {
      x = kPadding;
      y += shelf + kPadding;
      shelf = 0;
    }
    e->x = x;
    e->y = y;
    x += e->img.w() + kPadding;
    shelf = std::max(shelf, e->img.h());
  }
  int height = y + shelf + kPadding;
  m_sheet = Image(width, height);
  for (const Entry* e : order)
    for (int j = 0; j < e->img.h(); ++j)
      for (int i = 0; i < e->img.w(); ++i) m_sheet.Set(e->x + i, e->y + j, e->img.Get(i, j));
}

bool Atlas::Write(const std::filesystem::path& dir) {
  Pack();
  std::filesystem::create_directories(dir);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_sheet.w(), m_sheet.h(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    std::fprintf(stderr, "artgen: cannot create a surface for %s: %s\n", m_name.c_str(), SDL_GetError());
    return false;
  }
  for (int y = 0; y < m_sheet.h(); ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < m_sheet.w(); ++x) {
      Rgba c = m_sheet.Get(x, y);
      row[x * 4 + 0] = c.r;
      row[x * 4 + 1] = c.g;
      row[x * 4 + 2] = c.b;
      row[x * 4 + 3] = c.a;
    }
  }
  std::string png = (dir / (m_name + ".png")).string();
  bool ok = IMG_SavePNG(s, png.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) {
    std::fprintf(stderr, "artgen: cannot write %s: %s\n", png.c_str(), SDL_GetError());
    return false;
  }
  nlohmann::json index;
  index["texture"] = m_name + ".png";
  index["pixelsPerUnit"] = 100;
  nlohmann::json& sprites = index["sprites"];
  sprites = nlohmann::json::object();
  for (const Entry& e : m_sprites) {
    // The rect counts pixels from the sheet's top-left corner, while the pivot is a fraction
    // measured from the sprite's bottom-left.
    sprites[e.name] = {{"rect", {e.x, e.y, e.img.w(), e.img.h()}}, {"pivot", {e.px, e.py}}};
  }
  std::ofstream out(dir / (m_name + ".json"), std::ios::binary);
  out << index.dump(1) << "\n";
  return static_cast<bool>(out);
}

}  // namespace artgen
