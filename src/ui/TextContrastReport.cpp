#include "ui/TextContrastReport.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"

namespace {
// A picture pixel counts as ink from this alpha on, as the letter's body (where the eye puts its
// edge) from half ink, and only pixels at full ink show the text's own colour unmixed.
constexpr int kInked = 8;
constexpr int kBody = 128;
constexpr int kFullInk = 250;
// How far (per 8-bit channel) the fully inked pixels may stray from the text's colour before
// the text counts as covered.
constexpr int kCoveredTolerance = 12;

struct Rgb {
  int r = 0, g = 0, b = 0;
};

std::string Hex(const Rgb& c) { return fmt::format("#{:02x}{:02x}{:02x}", c.r, c.g, c.b); }

std::string PathOf(const engine::Transform& t) {
  std::string path = t.gameObject().name();
  for (const engine::Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
  return path;
}

// The middle value of each channel on its own.
Rgb Median(std::vector<Rgb>& px) {
  auto channel = [&](int Rgb::*c) {
    std::nth_element(px.begin(), px.begin() + static_cast<std::ptrdiff_t>(px.size() / 2), px.end(),
                     [c](const Rgb& a, const Rgb& b) { return a.*c < b.*c; });
    return px[px.size() / 2].*c;
  };
  Rgb m;
  m.r = channel(&Rgb::r);
  m.g = channel(&Rgb::g);
  m.b = channel(&Rgb::b);
  return m;
}

class Pixels {
 public:
  explicit Pixels(SDL_Surface* s) : m_s(s) { SDL_LockSurface(s); }
  ~Pixels() { SDL_UnlockSurface(m_s); }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;
  int w() const { return m_s->w; }
  int h() const { return m_s->h; }
  // Row 0 at the top.
  Rgb At(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(m_s->pixels) + static_cast<ptrdiff_t>(y) * m_s->pitch;
    const int bpp = m_s->format->BytesPerPixel;
    Uint32 v = 0;
    SDL_memcpy(&v, row + static_cast<ptrdiff_t>(x) * bpp, static_cast<size_t>(std::min(bpp, 4)));
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(v, m_s->format, &r, &g, &b);
    return {r, g, b};
  }
  Uint8 Alpha(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(m_s->pixels) + static_cast<ptrdiff_t>(y) * m_s->pitch;
    const int bpp = m_s->format->BytesPerPixel;
    Uint32 v = 0;
    SDL_memcpy(&v, row + static_cast<ptrdiff_t>(x) * bpp, static_cast<size_t>(std::min(bpp, 4)));
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(v, m_s->format, &r, &g, &b, &a);
    return a;
  }

 private:
  SDL_Surface* m_s;
};

double Lum(const Rgb& c) {
  return TextContrastReport::Luminance(static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                                       static_cast<unsigned char>(c.b));
}
}  // namespace

double TextContrastReport::Luminance(unsigned char r, unsigned char g, unsigned char b) {
  auto lin = [](unsigned char v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double TextContrastReport::Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

double TextContrastReport::Needed(int pixelSize, bool bold) {
  return pixelSize >= 24 || (bold && pixelSize >= 19) ? 3.0 : 4.5;
}

nlohmann::json TextContrastReport::Of(const engine::World& world, SDL_Surface* frame) {
  nlohmann::json low = nlohmann::json::array();
  int checked = 0, covered = 0;
  if (!frame) return {{"checked", 0}, {"covered", 0}, {"low", low}};
  std::vector<engine::Text*> texts;
  world.FindObjectsOfType<engine::Text>(texts);
  const Pixels shown(frame);
  std::vector<Rgb> ink, behind, beyond;
  std::vector<double> ratios;
  std::vector<int> distance;
  for (const engine::Text* t : texts) {
    const engine::Texture* picture = t->drawnPicture();
    if (!picture || !picture->surface()) continue;
    const Pixels glyphs(picture->surface());
    const engine::Rect at = t->pictureRect();
    // The picture's top-left pixel on the frame (whose rows run from the top).
    const int left = static_cast<int>(std::lround(at.x));
    const int top = shown.h() - static_cast<int>(std::lround(at.y + at.h));
    const auto alphaAt = [&](int px, int py) {
      return px < 0 || py < 0 || px >= glyphs.w() || py >= glyphs.h() ? 0 : static_cast<int>(glyphs.Alpha(px, py));
    };
    const auto onFrame = [&](int px, int py) {
      const int x = left + px, y = top + py;
      return x >= 0 && y >= 0 && x < shown.w() && y < shown.h();
    };
    // Each pixel's distance (in steps to any of the eight neighbours) from the letters' body,
    // over the picture and a margin beyond its outline.
    const int outline = t->drawnOutlinePixels();
    const int margin = outline + 3;
    const int gw = glyphs.w() + 2 * margin, gh = glyphs.h() + 2 * margin;
    constexpr int kFar = 1 << 20;
    distance.assign(static_cast<size_t>(gw) * static_cast<size_t>(gh), kFar);
    const auto cell = [&](int gx, int gy) -> int& { return distance[static_cast<size_t>(gy) * gw + gx]; };
    for (int gy = 0; gy < gh; ++gy)
      for (int gx = 0; gx < gw; ++gx)
        if (alphaAt(gx - margin, gy - margin) >= kBody) cell(gx, gy) = 0;
    for (int gy = 0; gy < gh; ++gy)
      for (int gx = 0; gx < gw; ++gx) {
        int& d = cell(gx, gy);
        if (gx > 0) d = std::min(d, cell(gx - 1, gy) + 1);
        if (gy > 0)
          for (int dx = -1; dx <= 1; ++dx)
            if (gx + dx >= 0 && gx + dx < gw) d = std::min(d, cell(gx + dx, gy - 1) + 1);
      }
    for (int gy = gh - 1; gy >= 0; --gy)
      for (int gx = gw - 1; gx >= 0; --gx) {
        int& d = cell(gx, gy);
        if (gx + 1 < gw) d = std::min(d, cell(gx + 1, gy) + 1);
        if (gy + 1 < gh)
          for (int dx = -1; dx <= 1; ++dx)
            if (gx + dx >= 0 && gx + dx < gw) d = std::min(d, cell(gx + dx, gy + 1) + 1);
      }
    ink.clear();
    behind.clear();
    beyond.clear();
    for (int gy = 0; gy < gh; ++gy)
      for (int gx = 0; gx < gw; ++gx) {
        const int px = gx - margin, py = gy - margin;
        if (!onFrame(px, py)) continue;
        const int a = alphaAt(px, py);
        const int d = cell(gx, gy);
        if (a >= kFullInk)
          ink.push_back(shown.At(left + px, top + py));
        else if (a < kInked && d == 1)
          behind.push_back(shown.At(left + px, top + py));
        else if (a < kInked && d == outline + 2)
          beyond.push_back(shown.At(left + px, top + py));
      }
    if (ink.empty() || behind.empty()) continue;  // a blank text, or one all off the frame
    const engine::Color c = t->drawColor();
    std::vector<Rgb> behindCopy = behind;
    const Rgb behindMiddle = Median(behindCopy);
    // What a fully inked pixel shows when nothing covers it: the text's colour, laid over what
    // is behind where the colour is not opaque. A text with more than one in ten of those
    // pixels showing something else lies (partly) under a later drawing.
    const auto expect = [&](float v, int under) {
      return static_cast<int>(std::lround(v * 255.0f * c.a + static_cast<float>(under) * (1.0f - c.a)));
    };
    const Rgb expected{expect(c.r, behindMiddle.r), expect(c.g, behindMiddle.g), expect(c.b, behindMiddle.b)};
    const auto strays = [&](const Rgb& p) {
      return std::max({std::abs(expected.r - p.r), std::abs(expected.g - p.g), std::abs(expected.b - p.b)}) >
             kCoveredTolerance;
    };
    if (static_cast<size_t>(std::count_if(ink.begin(), ink.end(), strays)) * 10 > ink.size()) {
      ++covered;
      continue;
    }
    const Rgb inkColour = Median(ink);
    ++checked;
    // The letters against what touches them, and the letters' edge (an outline, a shadow)
    // against what lies beyond it: a dark-edged letter reads on a light ground whatever its
    // fill. Each is the ratio nine in ten of the pixels reach.
    const auto ratioOf = [&](const Rgb& colour, const std::vector<Rgb>& around) {
      if (around.empty()) return 1.0;
      ratios.clear();
      const double lum = Lum(colour);
      for (const Rgb& p : around) ratios.push_back(Ratio(lum, Lum(p)));
      const size_t tenth = ratios.size() / 10;
      std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(tenth), ratios.end());
      return ratios[tenth];
    };
    const double inkRatio = ratioOf(inkColour, behind);
    const double edgeRatio = ratioOf(behindMiddle, beyond);
    const double ratio = std::max(inkRatio, edgeRatio);
    const int px = t->drawnPixelSize();
    const double needed = Needed(px, t->font().find("Bold") != std::string::npos);
    if (ratio < needed)
      low.push_back({{"path", PathOf(t->transform())},
                     {"text", t->text()},
                     {"ratio", std::round(inkRatio * 100.0) / 100.0},
                     {"edgeRatio", std::round(edgeRatio * 100.0) / 100.0},
                     {"needed", needed},
                     {"pixelSize", px},
                     {"ink", Hex(inkColour)},
                     {"behind", Hex(behindMiddle)}});
  }
  return {{"checked", checked}, {"covered", covered}, {"low", low}};
}
