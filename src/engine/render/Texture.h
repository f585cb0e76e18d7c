// A picture loaded into memory (atlas page, raw image, rendered text) and its GPU copy for the
// render device that draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RenderDevice;

/// Owns the pixels (an SDL_Surface) and lazily makes an SDL_Texture on the device that asks for
/// it. Device textures die with their device; a texture made for a device that was closed is
/// forgotten, never freed twice.
class Texture {
 public:
  /// Takes ownership of surface (may not be null).
  Texture(SDL_Surface* surface, std::string name);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  /// Loads a PNG (or any format SDL_image reads); nullptr and a logged error when it fails.
  /// While decoding is put off (SetDeferDecoding), a PNG is only measured from its header and
  /// its pixels are read when first asked for.
  static std::shared_ptr<Texture> Load(const std::string& file);

  /// Put off reading pixels of textures loaded from now on until they are used (a run that
  /// never draws needs only their sizes). The render device sets it when it opens without a
  /// renderer.
  static void SetDeferDecoding(bool defer);
  static bool deferDecoding();

  int width() const { return m_width; }
  int height() const { return m_height; }
  const std::string& name() const { return m_name; }
  /// The pixels; nullptr when a put-off decoding fails (logged once).
  SDL_Surface* surface() const;
  /// Whether every pixel of the rectangle (in pixels, clipped to the picture) is fully opaque:
  /// such a part may be drawn without blending, which a software renderer fills far faster.
  bool OpaqueIn(int x, int y, int w, int h);

  /// A part of a rectangle to draw: texture pixels, and whether all of it is opaque.
  struct Piece {
    int x, y, w, h;
    bool opaque;
  };
  /// Side of the square cells a large picture is cut into for drawing (texture pixels).
  static constexpr int kCell = 16;
  /// The rectangle cut into what must be drawn: cells that are fully clear are left out, the
  /// rest merged into rectangles that are all opaque or not (a backdrop layer is mostly sky:
  /// two thirds of its pixels need not be filled at all). Rectangles under 64 pixels a side
  /// come back whole. Worked out once per rectangle; kept after the pixels are let go.
  const std::vector<Piece>& PiecesOf(int x, int y, int w, int h);

  /// The device copy, made on first use with nearest-neighbour scaling; nullptr when the
  /// device has no renderer (headless without drawing) or creation failed. A picture loaded
  /// from a file lets go of its own pixels once the device holds them (read again from the file
  /// if they are asked for later), so an atlas is not kept twice.
  SDL_Texture* DeviceTexture(RenderDevice& device);
  /// Whether the pixels are in memory now (not let go of, nor put off).
  bool holdsPixels() const { return m_surface != nullptr; }

 private:
  Texture(std::string file, int width, int height);
  void DropDeviceTexture();
  // One bit a pixel: fully opaque, and fully clear (both false where alpha is unknown).
  struct AlphaBits {
    int words = 0;  // per row
    std::vector<std::uint64_t> opaque, clear;
    bool known = false;
  };
  const AlphaBits& Alpha();
  bool AllIn(const std::vector<std::uint64_t>& bits, int x0, int y0, int x1, int y1) const;
  AlphaBits m_alpha;
  bool m_alphaDone = false;
  std::unordered_map<std::uint64_t, std::vector<Piece>> m_pieces;  // by rectangle
  mutable SDL_Surface* m_surface;
  mutable bool m_decodeFailed = false;
  bool m_fromFile = false;  // the pixels can be read again from m_name
  std::string m_name;
  int m_width = 0;
  int m_height = 0;
  SDL_Texture* m_deviceTexture = nullptr;
  std::uint64_t m_deviceId = 0;
  bool m_failed = false;
};

}  // namespace engine
