// The drawing back-end: an SDL window renderer, an offscreen software renderer on a surface
// (headless screenshots), or nothing at all (headless runs that draw nothing).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class Texture;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// All coordinates given to the device are screen pixels with the origin at the BOTTOM-left and
/// y up, as the rest of the engine uses them; the device converts to SDL's top-left origin.
/// With the None back-end every call is accepted and draws nothing.
class RenderDevice {
 public:
  enum class Backend { None, Window, Offscreen };

  RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;
  ~RenderDevice();

  /// Opens the back-end at the given pixel size. A window tries a hardware renderer first and
  /// falls back to the software one. Returns false (logged) when it cannot open; the device
  /// then behaves as None so the game still runs.
  bool Open(Backend backend, int width, int height, const std::string& title = "tobikage", bool fullscreen = false);
  void Close();

  Backend backend() const { return m_backend; }
  SDL_Renderer* sdl() const { return m_renderer; }
  SDL_Window* window() const { return m_window; }
  /// Unique per opening, so textures know which device their copy belongs to.
  std::uint64_t id() const { return m_id; }
  static bool IsAlive(std::uint64_t id);
  /// SDL_image's PNG support, started once.
  static void InitImageLibrary();

  /// Output size in pixels (follows window resizes after RefreshSize, which also updates
  /// Screen).
  int width() const { return m_width; }
  int height() const { return m_height; }
  /// Sets the size for the None back-end (headless runs still have a nominal screen).
  void SetNominalSize(int width, int height);
  void RefreshSize();

  void Clear(Color color);
  void Present();

  /// Draws the src rectangle of a texture (texture pixels, top-left origin) into dst, tinted.
  /// The picture turns by rotationDegrees (counter-clockwise) about pivot, a fraction of dst
  /// measured from its bottom-left corner; flips mirror it inside dst. Unturned pictures have
  /// their edges rounded to whole pixels (pixel art tiles without seams).
  void Draw(Texture& texture, const Rect& src, const Rect& dst, Color tint, float rotationDegrees = 0.0f,
            Vec2 pivot = {}, bool flipX = false, bool flipY = false);
  /// Textured triangles; positions in bottom-left screen pixels (converted in place).
  void DrawTriangles(Texture& texture, SDL_Vertex* vertices, int count);
  void FillRect(const Rect& dst, Color color);

  /// A copy of what was drawn since the last Clear (ARGB8888), or null without a renderer.
  SurfacePtr ReadPixels();

 private:
  Backend m_backend = Backend::None;
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Surface* m_target = nullptr;  // the offscreen back-end draws here
  bool m_startedVideo = false;
  std::uint64_t m_id = 0;
  int m_width = 800;
  int m_height = 480;
};

}  // namespace engine
