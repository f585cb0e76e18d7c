/*
 * Fills the game's atlases by running the painters in a fixed order, then writes them out as game
 * files or as enlarged previews for judging the art. PaintAll has to come first, since both
 * writers walk the list of atlases it builds. WriteAll must also come before WriteContactSheet,
 * because an atlas has a packed sheet only once it has been written. The later painters may rely
 * on atlases filled earlier, so their order matters.
 */
#include "ArtBook.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "BackdropPainter.h"
#include "ChestGlowPainter.h"
#include "DecorPainter.h"
#include "EffectPainter.h"
#include "EnemyPainter.h"
#include "FigureSheet.h"
#include "PickupPainter.h"
#include "PropPainter.h"
#include "ShurikenPainter.h"
#include "TilePainter.h"
#include "UiPainter.h"
#include "UpgradeScreenPainter.h"

namespace artgen {

// Each atlas sits behind its own pointer, so the returned reference stays valid while the list
// grows. PaintAll depends on this: it holds several references while further atlases are added.
Atlas& ArtBook::Make(const std::string& name) {
  m_atlases.push_back(std::make_unique<Atlas>(name));
  return *m_atlases.back();
}

bool ArtBook::PaintAll() {
  // A painter that meets a value of the wrong type stops there; what it painted so far stays,
  // the fault is reported against its source file, and the other painters still run.
  auto guard = [&](const char* file, const auto& paint) {
    try {
      paint();
    } catch (const nlohmann::json::exception& e) {
      // The key is empty because the exception does not say which setting was at fault. Only JSON
      // exceptions are caught here; others pass through.
      m_content.DataError(file, "", e.what());
    }
  };
  Atlas& ninja = Make("ninja");
  guard("ninja.json", [&] { FigureSheet::Paint(m_content, "ninja", ninja); });
  Atlas& enemies = Make("enemies");
  guard("oni.json", [&] { FigureSheet::Paint(m_content, "oni", enemies); });
  guard("palette.json", [&] { EnemyPainter::Paint(m_content, enemies); });
  Atlas& tiles = Make("tiles");
  guard("palette.json", [&] { TilePainter::Paint(m_content, tiles); });
  Atlas& objects = Make("objects");
  guard("palette.json", [&] { PropPainter::Paint(m_content, objects); });
  Atlas& decor = Make("decor");
  guard("palette.json", [&] { DecorPainter::Paint(m_content, decor); });
  Atlas& pickups = Make("pickups");
  guard("palette.json", [&] { PickupPainter::Paint(m_content, pickups); });
  Atlas& shuriken = Make("shuriken");
  guard("shuriken.json", [&] { ShurikenPainter::Paint(m_content, shuriken); });
  Atlas& effects = Make("effects");
  // The effects painter is also handed the ninja atlas, so the ninja has to be painted before this
  // step.
  guard("palette.json", [&] { EffectPainter::Paint(m_content, effects, ninja); });
  Atlas& ui = Make("ui");
  Atlas& screens = Make("ui_backgrounds");
  guard("palette.json", [&] { UiPainter::Paint(m_content, ui, screens); });
  guard("backdrops.json", [&] { BackdropPainter::PaintScreens(m_content, screens); });
  // Several painters share the two interface atlases. A sprite added again under the same name
  // replaces the earlier one, so the order of these calls decides which picture stays.
  guard("palette.json", [&] { UpgradeScreenPainter::Paint(m_content, ui, screens); });
  guard("palette.json", [&] { ChestGlowPainter::Paint(m_content, ui); });
  // Backdrops make their own atlases, one per entry in the data, and append them straight to the
  // list.
  guard("backdrops.json", [&] { BackdropPainter::Paint(m_content, m_atlases); });
  for (const auto& a : m_atlases)
    if (a->size() == 0) std::fprintf(stderr, "artgen: atlas %s has no sprites\n", a->name().c_str());
  return !m_atlases.empty();
}

bool ArtBook::WriteAll(const std::filesystem::path& dir) {
  bool ok = true;
  // Write stands before the && so that it runs even after an earlier atlas has failed.
  for (const auto& a : m_atlases) ok = a->Write(dir) && ok;
  return ok;
}

namespace {

// Saves a preview with alpha forced to 255, so it has no see-through parts.
bool SavePng(const Image& img, const std::filesystem::path& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.w(), img.h(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  for (int y = 0; y < img.h(); ++y)
    for (int x = 0; x < img.w(); ++x) {
      Rgba c = img.Get(x, y);
      // Rows are stepped by pitch, since SDL may pad a row beyond four bytes per pixel.
      auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 255;
    }
  bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

bool ArtBook::WriteContactSheet(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  bool ok = true;
  for (const auto& a : m_atlases) {
    // Backdrops are also shown as the player sees them: a 16:9 view with the layers shifted.
    if (a->name().rfind("bg_", 0) == 0 && a->Find("background")) {
      const Image* bg = a->Find("background");
      // With the default height of 240, a width of 427 gives 16:9. A background 640 wide is
      // centred by starting it at -106, so both its sides are cut off.
      Image view(427, bg->h(), {0, 0, 0, 255});
      view.Blit(*bg, (view.w() - bg->w()) / 2, 0);
      // The shift triples per layer found: 37, 111, then 333 pixels. A missing layer is skipped
      // before the multiplication and so does not use up a step.
      int shift = 37;
      for (const char* layer : {"layer1", "layer2", "layer3"}) {
        const Image* l = a->Find(layer);
        if (!l) continue;
        // Three copies keep the view covered after the shift. A layer 480 wide shifted by 333
        // lands at -839, -359 and 121, and the last two span the whole 427 pixels.
        for (int k = -1; k <= 1; ++k) view.Blit(*l, (view.w() - l->w()) / 2 + k * l->w() - shift, 0);
        shift *= 3;
      }
      ok = SavePng(view.Scaled(2), dir / (a->name() + "_view.png")) && ok;
      // A mock scene on top: ground, the ninja and a few objects, to judge contrast.
      auto find = [&](const std::string& atlas, const std::string& sprite) -> const Image* {
        for (const auto& b : m_atlases)
          if (b->name() == atlas) return b->Find(sprite);
        return nullptr;
      };
      // Places a sprite by the middle of its foot line. One that cannot be found is left out of
      // the scene without stopping it.
      auto put = [&](const std::string& atlas, const std::string& sprite, int x, int feetY) {
        if (const Image* img = find(atlas, sprite)) view.Blit(*img, x - img->w() / 2, feetY - img->h());
      };
      const int ground = 200;
      const std::string style =
          a->name() == "bg_village"
              ? "roof"
              : (a->name() == "bg_temple" ? "wood" : (a->name() == "bg_gardens" ? "stone" : "grass"));
      if (const Image* blk = find("tiles", style + "_block_4")) {
        view.Blit(*blk, -20, ground);
        view.Blit(*blk, 380, ground);
      }
      if (const Image* br = find("objects", "bridge")) view.Blit(*br, 380 - 200, ground - 22);
      put("ninja", "run_2", 90, ground);
      put("enemies", "oni_walk_1", 150, ground);
      put("objects", "stone_lantern", 210, ground - 22 + 22);
      put("objects", "scroll_0", 250, ground - 40);
      for (int k = 0; k < 4; ++k) put("pickups", "gold_" + std::to_string(k * 2), 300 + k * 16, ground - 30);
      put("enemies", "tengu_1", 330, ground - 70);
      put("objects", "cannon_0", 400, ground);
      put("objects", "spikes_1", 350, ground);
      ok = SavePng(view.Scaled(2), dir / (a->name() + "_scene.png")) && ok;
    }
    // Characters: one row per animation, frames in order, so poses can be judged in sequence.
    if (a->name() == "ninja" || a->name() == "enemies") {
      std::vector<std::vector<const Image*>> rows;
      std::string last;
      int width = 0, height = 0;
      for (const std::string& n : a->Names()) {
        // The family is the name up to its last underscore, so "run_2" belongs to "run". Only
        // neighbours are compared, so frames of one animation must have been added one after
        // another to share a row.
        std::string family = n.substr(0, n.find_last_of('_'));
        if (family != last) rows.emplace_back();
        last = family;
        rows.back().push_back(a->Find(n));
      }
      for (const auto& r : rows) {
        int w = 0, h = 0;
        for (const Image* img : r) {
          w += img->w() + 2;
          h = std::max(h, img->h());
        }
        // This pass only measures. It must use the same gap of 2 pixels as the drawing pass below,
        // or the strip would not fit.
        width = std::max(width, w);
        height += h + 2;
      }
      Image strip(width, height, {170, 200, 230, 255});
      int y = 0;
      for (const auto& r : rows) {
        int x = 0, h = 0;
        for (const Image* img : r) {
          strip.Blit(*img, x, y);
          x += img->w() + 2;
          h = std::max(h, img->h());
        }
        y += h + 2;
      }
      ok = SavePng(strip.Scaled(3), dir / (a->name() + "_animations.png")) && ok;
    }
    const Image& src = a->sheet();
    // Small sheets are enlarged more: 256 wide becomes 768, 1024 becomes 2048, and anything wider
    // stays as it is.
    int f = src.w() <= 512 ? 3 : (src.w() <= 1024 ? 2 : 1);
    Image big(src.w() * f, src.h() * f, {58, 62, 74, 255});
    // Checker behind the sprites so transparency is visible.
    for (int y = 0; y < big.h(); ++y)
      for (int x = 0; x < big.w(); ++x)
        if (((x / 12) + (y / 12)) & 1) big.Set(x, y, {70, 74, 88, 255});
    big.Blit(src.Scaled(f), 0, 0);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, big.w(), big.h(), 32, SDL_PIXELFORMAT_RGBA32);
    // A failed surface ends the whole run here, while a failed save only clears ok and goes on to
    // the next atlas.
    if (!s) return false;
    for (int y = 0; y < big.h(); ++y)
      for (int x = 0; x < big.w(); ++x) {
        Rgba c = big.Get(x, y);
        auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
      }
    std::string path = (dir / (a->name() + "_sheet.png")).string();
    ok = IMG_SavePNG(s, path.c_str()) == 0 && ok;
    SDL_FreeSurface(s);
  }
  return ok;
}

}  // namespace artgen
