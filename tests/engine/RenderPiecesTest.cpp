#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/RenderTestAtlas.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace {
using namespace engine;
using rendertest::PixelAt;

constexpr int kCell = Texture::kCell;

// A 6 x 5 cell picture (96 x 80 pixels) like a backdrop layer: a clear sky (row 0), a clear
// row with one half-see-through cell and one opaque cell in it (row 1), mixed cells over
// opaque ones (row 2), and two opaque rows (3 and 4). Every pixel has its own colour, so a
// piece drawn from the wrong place shows.
SDL_Surface* LayerPicture() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6 * kCell, 5 * kCell, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const int cx = x / kCell, cy = y / kCell;
      std::uint32_t alpha = 255;
      if (cy == 0) alpha = 0;
      if (cy == 1) alpha = cx == 2 ? ((x + y) % 3 == 0 ? 128 : 0) : cx == 4 ? 255 : 0;
      if (cy == 2 && cx < 3 && x % 5 == 0) alpha = 64;
      const auto r = static_cast<std::uint32_t>(x * 2), g = static_cast<std::uint32_t>(y * 3),
                 b = static_cast<std::uint32_t>((x * 7 + y * 5) & 255);
      static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = alpha << 24 | r << 16 | g << 8 | b;
    }
  return s;
}

bool Covers(const Texture::Piece& p, int x, int y) { return x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h; }

TEST(TexturePieces, ClearCellsAreLeftOutAndTheRestMergedByKind) {
  Texture texture(LayerPicture(), "layer");
  const std::vector<Texture::Piece>& pieces = texture.PiecesOf(0, 0, 6 * kCell, 5 * kCell);
  // Every cell: covered by exactly one piece unless it is clear, opaque pieces only over
  // opaque cells, see-through cells in pieces that blend.
  for (int cy = 0; cy < 5; ++cy)
    for (int cx = 0; cx < 6; ++cx) {
      const bool clear = cy == 0 || (cy == 1 && cx != 2 && cx != 4);
      const bool opaque = cy >= 3 || (cy == 1 && cx == 4) || (cy == 2 && cx >= 3);
      int covering = 0;
      for (const Texture::Piece& p : pieces)
        if (Covers(p, cx * kCell + 3, cy * kCell + 3)) {
          ++covering;
          EXPECT_EQ(p.opaque, opaque) << "cell " << cx << "," << cy;
        }
      EXPECT_EQ(covering, clear ? 0 : 1) << "cell " << cx << "," << cy;
    }
  // The opaque rows under the right half and the two full opaque rows: one rectangle each
  // way they can merge, not one per cell (a layer is a handful of draws, not hundreds).
  EXPECT_EQ(pieces.size(), 5u);  // [2,1] mixed, [4,1] opaque, row 2 mixed left, [3..5, 2] opaque, rows 3-4
  // A small picture comes back whole, with its own opacity.
  const std::vector<Texture::Piece>& small = texture.PiecesOf(0, 3 * kCell, 32, 32);
  ASSERT_EQ(small.size(), 1u);
  EXPECT_TRUE(small[0].opaque);
  EXPECT_FALSE(texture.OpaqueIn(0, 2 * kCell, 32, 32));
  EXPECT_TRUE(texture.OpaqueIn(3 * kCell, 2 * kCell, 3 * kCell, 3 * kCell));
}

// The pieces drawn through the device must give the very pixels of the whole picture blended
// in one draw, mirrored or not, at full alpha or faded, at a scale where texels are 3.125
// pixels wide.
TEST(TexturePieces, DrawnInPiecesTheFrameIsTheSameAsDrawnWhole) {
  struct Case {
    const char* name;
    bool flipX, flipY;
    std::uint8_t alpha;
  };
  const Case cases[] = {{"plain", false, false, 255},
                        {"mirrored", true, false, 255},
                        {"upside down", false, true, 255},
                        {"faded", true, true, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture texture(LayerPicture(), "layer");
    RenderDevice pieces, whole;
    ASSERT_TRUE(pieces.Open(RenderDevice::Backend::Offscreen, 330, 270));
    ASSERT_TRUE(whole.Open(RenderDevice::Backend::Offscreen, 330, 270));
    const Color grey{0.3f, 0.4f, 0.5f, 1.0f};
    const Color tint{1.0f, 1.0f, 1.0f, c.alpha / 255.0f};
    pieces.Clear(grey);
    pieces.Draw(texture, {0, 0, 96, 80}, {10, 15, 300, 250}, tint, 0.0f, {}, c.flipX, c.flipY);
    // 4096 opaque texels and 1024 see-through ones, 3.125 pixels a side: faded, all blend.
    EXPECT_EQ(pieces.frameCost().draws, 5);
    EXPECT_EQ(pieces.frameCost().copiedPixels, c.alpha == 255 ? 40000 : 0);
    EXPECT_EQ(pieces.frameCost().blendedPixels, c.alpha == 255 ? 10000 : 50000);

    whole.Clear(grey);
    SDL_Texture* t = texture.DeviceTexture(whole);
    ASSERT_TRUE(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t, tint.A8());
    const SDL_Rect src{0, 0, 96, 80};
    const SDL_FRect dst{10, 270 - 15 - 250, 300, 250};
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(whole.sdl(), t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));

    SurfacePtr a = pieces.ReadPixels(), b = whole.ReadPixels();
    ASSERT_TRUE(a && b);
    int differing = 0;
    for (int y = 0; y < 270; ++y)
      for (int x = 0; x < 330; ++x)
        if (PixelAt(a.get(), x, y) != PixelAt(b.get(), x, y) && ++differing <= 3)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << PixelAt(a.get(), x, y) << " drawn whole "
                        << PixelAt(b.get(), x, y);
    EXPECT_EQ(differing, 0);
  }
}

// A picture read from a file lets go of its pixels once the device holds them; what drawing
// needs of them stays, and a second device reads them again.
TEST(TexturePieces, AnAtlasIsNotKeptTwice) {
  rendertest::TempAssets assets;
  const std::string file = (assets.dir() / "layer.png").string();
  SDL_Surface* picture = LayerPicture();
  ASSERT_EQ(IMG_SavePNG(picture, file.c_str()), 0);
  SDL_FreeSurface(picture);
  std::shared_ptr<Texture> texture = Texture::Load(file);
  ASSERT_TRUE(texture);
  RenderDevice first;
  ASSERT_TRUE(first.Open(RenderDevice::Backend::Offscreen, 64, 64));
  ASSERT_TRUE(texture->DeviceTexture(first));
  EXPECT_FALSE(texture->holdsPixels());
  EXPECT_TRUE(texture->OpaqueIn(0, 3 * kCell, 96, 32));
  EXPECT_FALSE(texture->OpaqueIn(0, 2 * kCell, 96, 32));
  EXPECT_EQ(texture->PiecesOf(0, 0, 96, 80).size(), 5u);
  first.Close();

  RenderDevice second;
  ASSERT_TRUE(second.Open(RenderDevice::Backend::Offscreen, 64, 64));
  second.Clear(Color::Black());
  second.Draw(*texture, {0, 3 * kCell, 16, 16}, {0, 0, 16, 16}, Color::White());
  SurfacePtr frame = second.ReadPixels();
  ASSERT_TRUE(frame);
  // Texel (5, 58): red 2x, green 3y, blue 7x + 5y.
  EXPECT_EQ(PixelAt(frame.get(), 5, 5), 0xFF000000u | 10u << 16 | 174u << 8 | 69u);

  // Pictures made in memory (rendered text) have nowhere to be read again from: they keep theirs.
  Texture text(LayerPicture(), "text");
  ASSERT_TRUE(text.DeviceTexture(second));
  EXPECT_TRUE(text.holdsPixels());
}

}  // namespace
