#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {

Texture::Texture(SDL_Surface* surface, std::string name)
    : m_surface(surface), m_name(std::move(name)), m_width(surface->w), m_height(surface->h) {}

Texture::~Texture() {
  DropDeviceTexture();
  SDL_FreeSurface(m_surface);
}

std::shared_ptr<Texture> Texture::Load(const std::string& file) {
  RenderDevice::InitImageLibrary();
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) {
    Log::Errorf("{}: cannot be read as an image ({})", file, IMG_GetError());
    return nullptr;
  }
  return std::make_shared<Texture>(s, file);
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
  if (m_failed) return nullptr;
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
