#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Never destroyed: textures in static caches ask about their device while the process ends.
std::vector<std::uint64_t>& LiveIds() {
  static auto* ids = new std::vector<std::uint64_t>();
  return *ids;
}
std::uint64_t g_nextId = 1;
RenderDevice::OpenGlProbe& Probe() {
  static auto* probe = new RenderDevice::OpenGlProbe();
  return *probe;
}
}  // namespace

void RenderDevice::SetOpenGlProbe(OpenGlProbe probe) { Probe() = std::move(probe); }

bool RenderDevice::IsSoftwareRasteriser(std::string_view glRenderer) {
  for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (glRenderer.find(name) != std::string_view::npos) return true;
  return false;
}

void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

RenderDevice::RenderDevice() = default;
RenderDevice::~RenderDevice() { Close(); }

bool RenderDevice::IsAlive(std::uint64_t id) {
  const auto& ids = LiveIds();
  return id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

void RenderDevice::InitImageLibrary() {
  static bool done = false;
  if (done) return;
  done = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Errorf("PNG support could not start: {}", IMG_GetError());
}

namespace {
// Which renderer draws the window and on what: SDL's renderer and video driver, and for the
// OpenGL renderers the GL driver's own names (a software rasteriser shows up here).
void LogRenderer(SDL_Renderer* renderer, int pacedHz) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return;
  std::string gl;
  if (std::string_view(info.name).rfind("opengl", 0) == 0) {
    using GetString = const unsigned char* (*)(unsigned int);
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
      constexpr unsigned int kVendor = 0x1F00, kRenderer = 0x1F01, kVersion = 0x1F02;
      auto str = [&](unsigned int what) {
        const unsigned char* v = get(what);
        return v ? std::string(reinterpret_cast<const char*>(v)) : std::string("?");
      };
      gl = "; GL " + str(kRenderer) + " by " + str(kVendor) + ", " + str(kVersion);
    }
  }
  const std::string pacing = pacedHz > 0                                ? fmt::format(", paced to {} Hz", pacedHz)
                             : (info.flags & SDL_RENDERER_PRESENTVSYNC) ? std::string(", vsync")
                                                                        : std::string();
  Log::Infof("renderer: {} ({}{}) on video driver {}{}", info.name,
             (info.flags & SDL_RENDERER_ACCELERATED) ? "accelerated" : "software", pacing, SDL_GetCurrentVideoDriver(),
             gl);
}
}  // namespace

bool RenderDevice::Open(Backend backend, int width, int height, const std::string& title, bool fullscreen) {
  Close();
  InitImageLibrary();
  m_width = std::max(1, width);
  m_height = std::max(1, height);
  // Nothing is drawn without a renderer: pictures loaded from now on are only measured.
  Texture::SetDeferDecoding(backend == Backend::None);
  if (backend == Backend::None) return true;

  if (backend == Backend::Offscreen) {
    m_target = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_target) m_renderer = SDL_CreateSoftwareRenderer(m_target);
    if (!m_renderer) {
      Log::Errorf("offscreen renderer could not open ({}); drawing nothing", SDL_GetError());
      Close();
      return false;
    }
  } else {
    // SDL counts subsystem starts; the matching quit is in Close.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Errorf("video could not start ({}); drawing nothing", SDL_GetError());
      return false;
    }
    m_startedVideo = true;
    // No high-DPI back buffer: touches come in window units and must match drawn pixels.
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_width, m_height, flags);
    if (!m_window) {
      Log::Errorf("window could not open ({}); drawing nothing", SDL_GetError());
      return false;
    }
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool software = chosen && std::string_view(chosen) == "software";
    if (!(chosen && *chosen) && Probe())
      if (const std::optional<std::string> gl = Probe()(); gl && IsSoftwareRasteriser(*gl)) {
        Log::Infof("OpenGL here is {}, drawn on the processor: SDL's own renderer draws instead", *gl);
        software = true;
      }
    if (software) {
      // Into the window's own pixels, not through an OpenGL texture (which would load the
      // rasteriser after all); SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.
      SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
      m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    } else {
      m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!m_renderer) {
      Log::Warningf("no hardware renderer ({}); using the software renderer", SDL_GetError());
      m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
      Log::Errorf("renderer could not open ({}); drawing nothing", SDL_GetError());
      Close();
      return false;
    }
    SDL_RendererInfo info{};
    int pacedHz = 0;
    if (SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
      // SDL's software renderer shows each frame at once: wait out the display's frame here.
      SDL_DisplayMode mode{};
      pacedHz = SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
      m_paced = true;
      m_framePeriod =
          std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(1)) / pacedHz;
      m_nextFrame = std::chrono::steady_clock::now();
    }
    LogRenderer(m_renderer, pacedHz);
  }
  m_backend = backend;
  m_id = g_nextId++;
  LiveIds().push_back(m_id);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  RefreshSize();
  return true;
}

void RenderDevice::Close() {
  auto& ids = LiveIds();
  ids.erase(std::remove(ids.begin(), ids.end(), m_id), ids.end());
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_window) SDL_DestroyWindow(m_window);
  if (m_target) SDL_FreeSurface(m_target);
  m_renderer = nullptr;
  m_window = nullptr;
  m_target = nullptr;
  if (m_startedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  m_startedVideo = false;
  m_id = 0;
  m_backend = Backend::None;
  m_paced = false;
}

void RenderDevice::SetNominalSize(int width, int height) {
  m_width = std::max(1, width);
  m_height = std::max(1, height);
}

void RenderDevice::RefreshSize() {
  if (!m_renderer) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0 && w > 0 && h > 0) {
    m_width = w;
    m_height = h;
    Screen::SetSize(w, h);
  }
}

void RenderDevice::Clear(Color color) {
  if (!m_renderer) return;
  SDL_SetRenderDrawColor(m_renderer, color.R8(), color.G8(), color.B8(), color.A8());
  SDL_RenderClear(m_renderer);
  m_cost = {};
}

void RenderDevice::Count(const SDL_FRect& out, bool blended) {
  ++m_cost.draws;
  const float w = std::min(out.x + out.w, static_cast<float>(m_width)) - std::max(out.x, 0.0f);
  const float h = std::min(out.y + out.h, static_cast<float>(m_height)) - std::max(out.y, 0.0f);
  if (w <= 0.0f || h <= 0.0f) return;
  (blended ? m_cost.blendedPixels : m_cost.copiedPixels) += std::llround(static_cast<double>(w) * h);
}

void RenderDevice::Present() {
  if (!m_renderer) return;
  if (m_paced) {
    // Frames start one display period apart; one that came late starts the count again
    // instead of hurrying the next ones.
    const auto now = std::chrono::steady_clock::now();
    if (now < m_nextFrame) std::this_thread::sleep_until(m_nextFrame);
    m_nextFrame = now > m_nextFrame + m_framePeriod ? now + m_framePeriod : m_nextFrame + m_framePeriod;
  }
  SDL_RenderPresent(m_renderer);
}

void RenderDevice::Draw(Texture& texture, const Rect& src, const Rect& dst, Color tint, float rotationDegrees,
                        Vec2 pivot, bool flipX, bool flipY) {
  SDL_Texture* t = texture.DeviceTexture(*this);
  if (!t || dst.w == 0.0f || dst.h == 0.0f) return;
  SDL_SetTextureColorMod(t, tint.R8(), tint.G8(), tint.B8());
  SDL_SetTextureAlphaMod(t, tint.A8());
  const int sx = static_cast<int>(std::lround(src.x));
  const int sy = static_cast<int>(std::lround(src.y));
  const SDL_Rect s{sx, sy, static_cast<int>(std::lround(src.x + src.w)) - sx,
                   static_cast<int>(std::lround(src.y + src.h)) - sy};
  if (s.w <= 0 || s.h <= 0) return;
  // Negative sizes (negative scale) mirror the picture instead.
  Rect r = dst;
  if (r.w < 0) {
    r.x += r.w;
    r.w = -r.w;
    pivot.x = 1.0f - pivot.x;
    flipX = !flipX;
  }
  if (r.h < 0) {
    r.y += r.h;
    r.h = -r.h;
    pivot.y = 1.0f - pivot.y;
    flipY = !flipY;
  }
  const SDL_FRect d{r.x, static_cast<float>(m_height) - (r.y + r.h), r.w, r.h};
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (rotationDegrees != 0.0f) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const SDL_FPoint center{pivot.x * r.w, (1.0f - pivot.y) * r.h};
    SDL_RenderCopyExF(m_renderer, t, &s, &d, -static_cast<double>(rotationDegrees), &center,
                      static_cast<SDL_RendererFlip>(flip));
    Count(d, true);  // the unturned box: a measure, not the exact turned area
    return;
  }
  // Edges snap to whole pixels, so tiles that share an edge meet without a seam or overlap.
  const double left = std::round(d.x), top = std::round(d.y);
  const double right = std::round(d.x + d.w), bottom = std::round(d.y + d.h);
  if (right <= left || bottom <= top) return;
  // A large picture is drawn as its pieces: clear parts not at all, opaque parts at full alpha
  // copied without blending (a software renderer fills those far faster than it mixes). A
  // piece's edges are where the whole picture's texel edges fall, rounded the same way, so the
  // pieces meet without a seam and every pixel shows the texel it would show drawn whole.
  const std::vector<Texture::Piece>& pieces = texture.PiecesOf(s.x, s.y, s.w, s.h);
  const double kx = (right - left) / s.w, ky = (bottom - top) / s.h;
  for (int pass = 0; pass < 2; ++pass) {
    const bool opaquePass = pass == 0;
    bool modeSet = false;
    for (const Texture::Piece& p : pieces) {
      const bool copied = p.opaque && tint.A8() == 255;
      if (copied != opaquePass) continue;
      const double u0 = p.x - s.x, u1 = u0 + p.w, v0 = p.y - s.y, v1 = v0 + p.h;
      const double x0 = std::round(flipX ? right - u1 * kx : left + u0 * kx);
      const double x1 = std::round(flipX ? right - u0 * kx : left + u1 * kx);
      const double y0 = std::round(flipY ? bottom - v1 * ky : top + v0 * ky);
      const double y1 = std::round(flipY ? bottom - v0 * ky : top + v1 * ky);
      if (x1 <= x0 || y1 <= y0) continue;
      if (!modeSet) {
        SDL_SetTextureBlendMode(t, copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        modeSet = true;
      }
      const SDL_Rect src{p.x, p.y, p.w, p.h};
      const SDL_FRect out{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                          static_cast<float>(y1 - y0)};
      SDL_RenderCopyExF(m_renderer, t, &src, &out, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
      Count(out, !copied);
    }
  }
}

void RenderDevice::DrawTriangles(Texture& texture, SDL_Vertex* vertices, int count) {
  SDL_Texture* t = texture.DeviceTexture(*this);
  if (!t || count < 3) return;
  for (int i = 0; i < count; ++i) vertices[i].position.y = static_cast<float>(m_height) - vertices[i].position.y;
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(m_renderer, t, vertices, count, nullptr, 0);
  ++m_cost.draws;
}

void RenderDevice::FillRect(const Rect& dst, Color color) {
  if (!m_renderer) return;
  SDL_SetRenderDrawColor(m_renderer, color.R8(), color.G8(), color.B8(), color.A8());
  const SDL_FRect d{dst.x, static_cast<float>(m_height) - (dst.y + dst.h), dst.w, dst.h};
  SDL_RenderFillRectF(m_renderer, &d);
  Count(d, color.A8() < 255);
}

SurfacePtr RenderDevice::ReadPixels() {
  if (!m_renderer) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    Log::Errorf("the frame could not be read back ({})", SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return SurfacePtr(s);
}

}  // namespace engine
