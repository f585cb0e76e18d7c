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
bool g_deferDecoding = false;

// Width and height from a PNG's header (the IHDR chunk that must come first); false when the
// file is not a PNG that starts so.
bool PngSize(const std::string& file, int& width, int& height) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  unsigned char h[24];
  const bool read = std::fread(h, 1, sizeof h, f) == sizeof h;
  std::fclose(f);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!read || std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
  auto be32 = [&](int at) {
    return (static_cast<std::uint32_t>(h[at]) << 24) | (static_cast<std::uint32_t>(h[at + 1]) << 16) |
           (static_cast<std::uint32_t>(h[at + 2]) << 8) | static_cast<std::uint32_t>(h[at + 3]);
  };
  const std::uint32_t w = be32(16), hgt = be32(20);
  if (w == 0 || hgt == 0 || w > 1u << 20 || hgt > 1u << 20) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(hgt);
  return true;
}
}  // namespace

Texture::Texture(std::string file, int width, int height)
    : m_surface(nullptr), m_name(std::move(file)), m_width(width), m_height(height) {}

Texture::~Texture() {
  DropDeviceTexture();
  if (m_surface) SDL_FreeSurface(m_surface);
}

void Texture::SetDeferDecoding(bool defer) { g_deferDecoding = defer; }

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
  if (int w = 0, h = 0; g_deferDecoding && PngSize(file, w, h))
    return std::shared_ptr<Texture>(new Texture(file, w, h));
  RenderDevice::InitImageLibrary();
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) {
    Log::Errorf("{}: cannot be read as an image ({})", file, IMG_GetError());
    return nullptr;
  }
  return std::make_shared<Texture>(s, file);
}

bool Texture::OpaqueIn(int x, int y, int w, int h) {
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint16_t>(x)) << 48) |
                            (static_cast<std::uint64_t>(static_cast<std::uint16_t>(y)) << 32) |
                            (static_cast<std::uint64_t>(static_cast<std::uint16_t>(w)) << 16) |
                            static_cast<std::uint64_t>(static_cast<std::uint16_t>(h));
  if (auto it = m_opaque.find(key); it != m_opaque.end()) return it->second;
  bool opaque = false;
  SDL_Surface* s = surface();
  if (s && s->format) {
    const SDL_PixelFormat& f = *s->format;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(s->w, x + w), y1 = std::min(s->h, y + h);
    if (f.Amask == 0) {
      opaque = f.palette == nullptr;  // a colour key or palette alpha is not looked into
    } else if (f.BytesPerPixel == 4 && x0 < x1 && y0 < y1) {
      if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
      opaque = true;
      for (int row = y0; row < y1 && opaque; ++row) {
        const auto* p =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + row * s->pitch);
        for (int col = x0; col < x1; ++col)
          if ((p[col] & f.Amask) != f.Amask) {
            opaque = false;
            break;
          }
      }
      if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    }
  }
  m_opaque.emplace(key, opaque);
  return opaque;
}

void Texture::DropDeviceTexture() {
  if (m_deviceTexture && RenderDevice::IsAlive(m_deviceId)) SDL_DestroyTexture(m_deviceTexture);
  m_deviceTexture = nullptr;
  m_deviceId = 0;
}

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
  return m_deviceTexture;
}

}  // namespace engine
