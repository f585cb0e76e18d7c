// The drawing back-end: an SDL window renderer, an offscreen software renderer on a surface
// (headless screenshots), or nothing at all (headless runs that draw nothing).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_FRect;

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
  /// falls back to the software one; it takes the software one at once when the OpenGL probe
  /// names a rasteriser that runs on the processor (SDL's own renderer fills the same frame for
  /// less, on one thread, and frames are then paced to the display's rate here, since it has
  /// no vsync of its own). SDL_RENDER_DRIVER, when set, chooses instead. Returns false (logged)
  /// when it cannot open; the device then behaves as None so the game still runs.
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

  /// Tells a window which OpenGL it would get before any is loaded: the driver's renderer name
  /// (GL_RENDERER), or nothing when that cannot be told. Unset (the default, and in tests) a
  /// window does not ask.
  using OpenGlProbe = std::function<std::optional<std::string>()>;
  static void SetOpenGlProbe(OpenGlProbe probe);
  /// Whether an OpenGL renderer name is one of Mesa's rasterisers that draw on the processor.
  static bool IsSoftwareRasteriser(std::string_view glRenderer);
  /// Whether Present waits out the rest of the display's frame itself (no vsync to do it).
  bool pacesFrames() const { return m_paced; }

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

  /// What was asked of the renderer since the last Clear: draw calls, and the pixels they fill
  /// inside the output, copied (no blending) or blended. A measure of the frame's fill cost.
  struct FrameCost {
    int draws = 0;
    long long copiedPixels = 0, blendedPixels = 0;
  };
  const FrameCost& frameCost() const { return m_cost; }

  /// A copy of what was drawn since the last Clear (ARGB8888), or null without a renderer.
  SurfacePtr ReadPixels();

 private:
  Backend m_backend = Backend::None;
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Surface* m_target = nullptr;  // the offscreen back-end draws here
  bool m_startedVideo = false;
  void Count(const SDL_FRect& out, bool blended);
  FrameCost m_cost;
  bool m_paced = false;
  std::chrono::steady_clock::duration m_framePeriod{};
  std::chrono::steady_clock::time_point m_nextFrame{};
  std::uint64_t m_id = 0;
  int m_width = 800;
  int m_height = 480;
};

}  // namespace engine
