/*
 * Holds a picture's pixels, its copy on a render device, and what drawing needs to know about its
 * alpha. Load either decodes the file at once or, when decoding is put off, only reads the size,
 * and surface() decodes later. DeviceTexture uploads the pixels, has Alpha() record one opaque and
 * one clear bit per pixel, and then frees the pixels of pictures that came from a file. OpaqueIn
 * and PiecesOf work from those bits, so they need no pixels afterwards.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {

Texture::Texture(SDL_Surface* surface, std::string name)
    : m_surface(surface), m_name(std::move(name)), m_width(surface->w), m_height(surface->h) {}

namespace {
// Read only by Load; changing it leaves textures that are already loaded as they are.
bool g_deferDecoding = false;

// Width and height from a PNG's header (the IHDR chunk that must come first); false when the
// file is not a PNG that starts so.
bool PngSize(const std::string& file, int& width, int& height) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  // 8 bytes of signature, 4 of chunk length, 4 of chunk type, then width at 16 and height at 20.
  unsigned char h[24];
  const bool read = std::fread(h, 1, sizeof h, f) == sizeof h;
  std::fclose(f);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!read || std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
  // PNG stores numbers with the high byte first: 00 00 01 00 is 256. The casts come before the
  // shifts so that a high byte of 0x80 or more does not shift into the sign of an int.
  auto be32 = [&](int at) {
    return (static_cast<std::uint32_t>(h[at]) << 24) | (static_cast<std::uint32_t>(h[at + 1]) << 16) |
           (static_cast<std::uint32_t>(h[at + 2]) << 8) | static_cast<std::uint32_t>(h[at + 3]);
  };
  const std::uint32_t w = be32(16), hgt = be32(20);
  // The upper limit keeps both values well inside int. On false, Load decodes the file in full
  // instead.
  if (w == 0 || hgt == 0 || w > 1u << 20 || hgt > 1u << 20) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(hgt);
  return true;
}
}  // namespace

Texture::Texture(std::string file, int width, int height)
    : m_surface(nullptr), m_fromFile(true), m_name(std::move(file)), m_width(width), m_height(height) {}

Texture::~Texture() {
  DropDeviceTexture();
  if (m_surface) SDL_FreeSurface(m_surface);
}

void Texture::SetDeferDecoding(bool defer) { g_deferDecoding = defer; }
bool Texture::deferDecoding() { return g_deferDecoding; }

// Decodes on first use, and again after DeviceTexture has let the pixels go. The size must match
// the one recorded earlier, because sprite rectangles and alpha bits were measured against it.
// After one failure m_decodeFailed stops further attempts.
SDL_Surface* Texture::surface() const {
  if (!m_surface && !m_decodeFailed) {
    RenderDevice::InitImageLibrary();
    m_surface = IMG_Load(m_name.c_str());
    if (!m_surface || m_surface->w != m_width || m_surface->h != m_height) {
      m_decodeFailed = true;
      Log::Errorf("{}: cannot be read as an image ({})", m_name, m_surface ? "its size changed" : IMG_GetError());
      if (m_surface) SDL_FreeSurface(m_surface);
      m_surface = nullptr;
    }
  }
  return m_surface;
}

std::shared_ptr<Texture> Texture::Load(const std::string& file) {
  // The measuring constructor is private, so make_shared cannot reach it. A file that PngSize
  // refuses falls through to normal decoding.
  if (int w = 0, h = 0; g_deferDecoding && PngSize(file, w, h))
    return std::shared_ptr<Texture>(new Texture(file, w, h));
  RenderDevice::InitImageLibrary();
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) {
    Log::Errorf("{}: cannot be read as an image ({})", file, IMG_GetError());
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(s, file);
  texture->m_fromFile = true;
  return texture;
}

namespace {
// Packs four 16-bit fields: (1, 2, 3, 4) becomes 0x0001000200030004. Going through uint16_t first
// keeps a negative value's sign bits out of the neighbouring fields.
std::uint64_t RectKey(int x, int y, int w, int h) {
  return (static_cast<std::uint64_t>(static_cast<std::uint16_t>(x)) << 48) |
         (static_cast<std::uint64_t>(static_cast<std::uint16_t>(y)) << 32) |
         (static_cast<std::uint64_t>(static_cast<std::uint16_t>(w)) << 16) |
         static_cast<std::uint64_t>(static_cast<std::uint16_t>(h));
}
}  // namespace

const Texture::AlphaBits& Texture::Alpha() {
  if (m_alphaDone) return m_alpha;
  SDL_Surface* s = surface();
  if (!s || !s->format) return m_alpha;  // tried again once the pixels can be read
  m_alphaDone = true;
  const SDL_PixelFormat& f = *s->format;
  // Rounded up to whole words: a row of 100 pixels takes 2.
  m_alpha.words = (s->w + 63) / 64;
  const size_t size = static_cast<size_t>(m_alpha.words) * static_cast<size_t>(s->h);
  if (f.Amask == 0) {
    // No alpha channel: every pixel is opaque (a colour key or palette alpha is not looked into).
    if (f.palette) return m_alpha;
    m_alpha.opaque.assign(size, ~std::uint64_t{0});
    m_alpha.clear.assign(size, 0);
    m_alpha.known = true;
    return m_alpha;
  }
  // The loop below reads each pixel as one 32-bit value, so other sizes leave the alpha unknown.
  if (f.BytesPerPixel != 4) return m_alpha;
  m_alpha.opaque.assign(size, 0);
  m_alpha.clear.assign(size, 0);
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (int row = 0; row < s->h; ++row) {
    // pitch is the row length in bytes and may include padding, so rows are stepped in bytes, not
    // pixels.
    const auto* p =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + row * s->pitch);
    std::uint64_t* opaque = &m_alpha.opaque[static_cast<size_t>(row * m_alpha.words)];
    std::uint64_t* clear = &m_alpha.clear[static_cast<size_t>(row * m_alpha.words)];
    for (int col = 0; col < s->w; ++col) {
      const std::uint32_t a = p[col] & f.Amask;
      // Column 70 is bit 6 of word 1. Comparing the masked value with the mask itself avoids
      // shifting alpha down to 0..255.
      const std::uint64_t bit = std::uint64_t{1} << (col & 63);
      if (a == f.Amask) opaque[col >> 6] |= bit;
      if (a == 0) clear[col >> 6] |= bit;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  m_alpha.known = true;
  return m_alpha;
}

// Tests a word at a time, stopping at the first miss. The rectangle must already lie inside the
// picture; an empty one gives true. Columns 60 to 70 (end excluded) check bits 60..63 of word 0,
// then bits 0..5 of word 1.
bool Texture::AllIn(const std::vector<std::uint64_t>& bits, int x0, int y0, int x1, int y1) const {
  for (int row = y0; row < y1; ++row) {
    const std::uint64_t* line = &bits[static_cast<size_t>(row * m_alpha.words)];
    for (int col = x0; col < x1;) {
      const int word = col >> 6, first = col & 63;
      const int last = std::min(64, first + (x1 - col));  // one past, within this word
      // A full word is handled apart because shifting a 64-bit value by 64 is undefined.
      const std::uint64_t mask =
          (last == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << last) - 1)) & ~((std::uint64_t{1} << first) - 1);
      if ((line[word] & mask) != mask) return false;
      col += last - first;
    }
  }
  return true;
}

// False when the alpha is unknown or nothing is left after clipping, so the caller then blends,
// which is right for any pixels.
bool Texture::OpaqueIn(int x, int y, int w, int h) {
  const AlphaBits& a = Alpha();
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(m_width, x + w), y1 = std::min(m_height, y + h);
  return a.known && x0 < x1 && y0 < y1 && AllIn(a.opaque, x0, y0, x1, y1);
}

// The reference outlives later calls: an unordered_map keeps its elements in place when it grows,
// and entries are not removed while the texture lives.
const std::vector<Texture::Piece>& Texture::PiecesOf(int x, int y, int w, int h) {
  const std::uint64_t key = RectKey(x, y, w, h);
  if (auto it = m_pieces.find(key); it != m_pieces.end()) return it->second;
  std::vector<Piece> pieces;
  const AlphaBits& a = Alpha();
  const bool inside = x >= 0 && y >= 0 && x + w <= m_width && y + h <= m_height;
  if (!a.known || !inside || w < 4 * kCell || h < 4 * kCell) {
    pieces.push_back({x, y, w, h, OpaqueIn(x, y, w, h)});
    return m_pieces.emplace(key, std::move(pieces)).first->second;
  }
  // Each row of cells as runs of one kind (clear runs dropped); a run that continues the very
  // same run of the row above grows that rectangle downwards instead of starting a new one.
  enum Kind : unsigned char { kClear, kMixed, kOpaque };
  // Rounded up, so the last column may be narrow: w = 100 gives 7 columns, the last 4 pixels wide.
  const int columns = (w + kCell - 1) / kCell;
  std::vector<Kind> kinds(static_cast<size_t>(columns));
  std::vector<size_t> open;  // pieces that end on the row above
  for (int cy = 0; cy < h; cy += kCell) {
    const int y0 = y + cy, y1 = y + std::min(h, cy + kCell);
    for (int c = 0; c < columns; ++c) {
      const int x0 = x + c * kCell, x1 = x + std::min(w, (c + 1) * kCell);
      kinds[static_cast<size_t>(c)] = AllIn(a.clear, x0, y0, x1, y1)    ? kClear
                                      : AllIn(a.opaque, x0, y0, x1, y1) ? kOpaque
                                                                        : kMixed;
    }
    std::vector<size_t> next;
    for (int c = 0; c < columns;) {
      const Kind kind = kinds[static_cast<size_t>(c)];
      int end = c + 1;
      while (end < columns && kinds[static_cast<size_t>(end)] == kind) ++end;
      if (kind != kClear) {
        const int px = x + c * kCell, pw = std::min(w, end * kCell) - c * kCell;
        const bool opaque = kind == kOpaque;
        // Position, width and kind must all match, or the grown piece would no longer be a
        // rectangle of one kind.
        auto same = std::find_if(open.begin(), open.end(), [&](size_t i) {
          const Piece& p = pieces[i];
          return p.x == px && p.w == pw && p.opaque == opaque;
        });
        if (same != open.end()) {
          // Height is counted from the piece's own top: one that starts at y = 0 and continues
          // through a row ending at 32 becomes 32 high.
          pieces[*same].h = y1 - pieces[*same].y;
          next.push_back(*same);
        } else {
          pieces.push_back({px, y0, pw, y1 - y0, opaque});
          // Indices, not pointers, since push_back may move the pieces.
          next.push_back(pieces.size() - 1);
        }
      }
      c = end;
    }
    // A piece not continued on this row drops out here and can no longer grow.
    open = std::move(next);
  }
  return m_pieces.emplace(key, std::move(pieces)).first->second;
}

void Texture::DropDeviceTexture() {
  // Destroying an SDL renderer also frees its textures, so the handle may be used only while its
  // device is alive.
  if (m_deviceTexture && RenderDevice::IsAlive(m_deviceId)) SDL_DestroyTexture(m_deviceTexture);
  m_deviceTexture = nullptr;
  m_deviceId = 0;
}

// Holds a copy for one device at a time: a request from another device drops the first copy and
// uploads again, decoding the file anew if the pixels were let go.
SDL_Texture* Texture::DeviceTexture(RenderDevice& device) {
  if (!device.sdl()) return nullptr;
  if (m_deviceTexture && m_deviceId == device.id()) return m_deviceTexture;
  DropDeviceTexture();
  if (m_failed || !surface()) return nullptr;
  m_deviceTexture = SDL_CreateTextureFromSurface(device.sdl(), m_surface);
  if (!m_deviceTexture) {
    m_failed = true;  // logged once; drawn as nothing from now on
    Log::Errorf("{}: cannot make a texture of it ({})", m_name, SDL_GetError());
    return nullptr;
  }
  m_deviceId = device.id();
  SDL_SetTextureScaleMode(m_deviceTexture, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(m_deviceTexture, SDL_BLENDMODE_BLEND);
  // A surface handed in by a caller cannot be read again, so it is kept. Alpha() has to run before
  // the free, or the next PiecesOf would decode the whole file once more.
  if (m_fromFile) {
    Alpha();  // what drawing needs of the pixels, kept
    SDL_FreeSurface(m_surface);
    m_surface = nullptr;
  }
  return m_deviceTexture;
}

}  // namespace engine
