/*
 * Turns the world's current state into one frame: sprites through the main camera, then canvases,
 * then the overlay. Render brings the device and Screen sizes up to date before DrawFrame, because
 * placement on screen depends on them, and presents afterwards. Capture takes the same drawing
 * path with the last alpha but reads the pixels back instead of presenting.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
Renderer* g_instance = nullptr;
}  // namespace

Renderer::Renderer(World& world) : m_world(world), m_previous(g_instance) {
  g_instance = this;
  m_world.AddSystem(this);
}

Renderer::~Renderer() {
  m_world.RemoveSystem(this);
  if (g_instance == this) g_instance = m_previous;
}

Renderer* Renderer::instance() { return g_instance; }

bool Renderer::Open(RenderDevice::Backend backend, int width, int height, const std::string& title, bool fullscreen) {
  bool ok = m_device.Open(backend, width, height, title, fullscreen);
  // Runs even when opening fails: the device still holds the requested size, at least 1 by 1.
  Screen::SetSize(m_device.width(), m_device.height());
  return ok;
}

void Renderer::Render(float alpha) {
  m_lastAlpha = alpha;
  m_device.RefreshSize();
  // RefreshSize returns early without a renderer, so this line is what passes a nominal size on to
  // Screen.
  Screen::SetSize(m_device.width(), m_device.height());
  if (!m_device.sdl()) return;
  DrawFrame(alpha);
  m_device.Present();
}

// With no enabled camera the frame is cleared to black and the world left out, but canvases and
// overlay still draw.
void Renderer::DrawFrame(float alpha) {
  Camera* cam = Camera::main();
  m_device.Clear(cam ? cam->backgroundColor() : Color::Black());
  m_spritesDrawn = 0;
  if (cam) DrawWorld(alpha);
  DrawCanvases();
  if (m_overlay) m_overlay(m_device);
}

// Needs a main camera; DrawFrame checks for one first.
void Renderer::DrawWorld(float alpha) {
  const Camera& cam = *Camera::main();
  m_sortBuffer.clear();
  for (SpriteRenderer* r : SpriteRenderer::enabledRenderers())
    if (&r->world() == &m_world && r->sprite() && r->isActiveAndEnabled()) m_sortBuffer.push_back(r);
  // std::sort may reorder equals, so the sequence number settles ties and overlapping sprites keep
  // their order between frames.
  std::sort(m_sortBuffer.begin(), m_sortBuffer.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->sequence() < b->sequence();
  });

  const float k = cam.pixelsPerWorldUnit();
  const Rect view = cam.viewRect();
  const Vec2 centre = cam.viewPosition();
  const float halfW = static_cast<float>(m_device.width()) * 0.5f;
  const float halfH = static_cast<float>(m_device.height()) * 0.5f;
  for (SpriteRenderer* r : m_sortBuffer) {
    const Sprite& s = *r->sprite();
    const Transform& t = r->transform();
    Vec2 pos = t.position();
    if (const auto* body = r->gameObject().GetComponentInParent<Rigidbody2D>(); body && body->interpolates())
      pos = body->InterpolatedPosition(alpha) + (pos - body->transform().position());
    const Vec2 scale = t.lossyScale();
    const Vec2 size = s.worldSize();
    const float w = size.x * std::fabs(scale.x);
    const float h = size.y * std::fabs(scale.y);
    // Sizes drop their sign above, so a negative scale becomes a flip here; two mirrorings cancel
    // out.
    const bool flipX = (t.mirrored() != r->flipX()) != (scale.x < 0);
    const bool flipY = r->flipY() != (scale.y < 0);
    // Mirroring the pivot keeps it on pos: pivot 0.25, width 4 and pos 10 start the box at 9, or
    // at 7 when flipped.
    const Vec2 pivot{flipX ? 1.0f - s.pivot.x : s.pivot.x, flipY ? 1.0f - s.pivot.y : s.pivot.y};
    const Rect world{pos.x - pivot.x * w, pos.y - pivot.y * h, w, h};
    const float rot = t.rotation();
    // Cull what is plainly outside the view (a turned sprite is kept if its circle can reach in).
    const float reach = rot == 0.0f ? 0.0f : std::max(w, h);
    if (world.x - reach > view.x + view.w || world.x + world.w + reach < view.x || world.y - reach > view.y + view.h ||
        world.y + world.h + reach < view.y)
      continue;
    // The view centre lands mid-output: at 100 pixels per unit and width 800, one unit right of
    // centre is pixel 500.
    const Rect dst{(world.x - centre.x) * k + halfW, (world.y - centre.y) * k + halfH, w * k, h * k};
    m_device.Draw(*s.texture, s.rect, dst, r->drawColor(), rot, pivot, flipX, flipY);
    ++m_spritesDrawn;
  }
}

void Renderer::DrawCanvases() {
  m_canvasBuffer.clear();
  for (Canvas* c : Canvas::enabledCanvases())
    if (&c->world() == &m_world && c->isActiveAndEnabled() && c->isRootCanvas()) m_canvasBuffer.push_back(c);
  std::sort(m_canvasBuffer.begin(), m_canvasBuffer.end(), Canvas::DrawsBefore);
  for (Canvas* c : m_canvasBuffer) c->Draw(m_device);
}

SurfacePtr Renderer::Capture() {
  if (!m_device.sdl()) return nullptr;
  // Drawn afresh because SDL does not promise the back buffer's contents after a present.
  DrawFrame(m_lastAlpha);
  return m_device.ReadPixels();
}

bool Renderer::SavePNG(const std::string& path) {
  SurfacePtr s = Capture();
  if (!s) {
    Log::Errorf("{}: no frame to capture (nothing is being drawn)", path);
    return false;
  }
  if (IMG_SavePNG(s.get(), path.c_str()) != 0) {
    Log::Errorf("{}: cannot write the screenshot ({})", path, IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
