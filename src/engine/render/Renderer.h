// Draws the world through the main camera, then the UI canvases on top; captures frames.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class SpriteRenderer;
class Canvas;

/// Joins its world's frame as a WorldSystem. Each frame: clear to the main camera's background
/// colour, draw every enabled SpriteRenderer of the world by sorting order (ties in creation
/// order) with nearest-neighbour scaling — objects under a dynamic interpolating Rigidbody2D at
/// the body's interpolated position — then every root Canvas by its sorting order. Steady-state
/// frames allocate nothing (the sort buffers are reused, textures are cached).
class Renderer : public WorldSystem {
 public:
  explicit Renderer(World& world);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer() override;

  /// The renderer most recently made and still alive.
  static Renderer* instance();

  /// Opens the back-end (see RenderDevice::Open) and sets the Screen size.
  bool Open(RenderDevice::Backend backend, int width, int height, const std::string& title = "tobikage",
            bool fullscreen = false);
  RenderDevice& device() { return m_device; }

  void Render(float alpha) override;
  /// Draws the scene into the back buffer without presenting it.
  void DrawFrame(float alpha);

  /// The last frame as pixels (drawn again from the current state, which is what the last
  /// frame showed when called between frames); null without a renderer.
  SurfacePtr Capture();
  /// Writes the last frame as a PNG; false (logged) when there is nothing to capture or the
  /// file cannot be written.
  bool SavePNG(const std::string& path);

  /// Drawn over everything, every frame and in captures (a tool's handles and panels); empty
  /// for none. Coordinates as for the device: pixels from the bottom-left.
  void SetOverlay(std::function<void(RenderDevice&)> overlay) { m_overlay = std::move(overlay); }

  /// Sprites drawn in the last frame (for the report and the benchmark).
  int spritesDrawn() const { return m_spritesDrawn; }

 private:
  void DrawWorld(float alpha);
  void DrawCanvases();

  World& m_world;
  RenderDevice m_device;
  std::vector<SpriteRenderer*> m_sortBuffer;
  std::vector<Canvas*> m_canvasBuffer;
  float m_lastAlpha = 0.0f;
  int m_spritesDrawn = 0;
  Renderer* m_previous = nullptr;
  std::function<void(RenderDevice&)> m_overlay;
};

}  // namespace engine
