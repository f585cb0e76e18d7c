// The temple backdrop as a 1280 x 720 window shows it: the background and three scrolling
// layers of two pieces each, 3.125 pixels a texel, drawn by SDL's software renderer (the one a
// window over a processor-drawn OpenGL uses) into a surface. "whole" blends every picture in
// one draw, as they were drawn before; "pieces" is the device's own way (clear cells left out,
// opaque ones copied). Counters: draw calls and pixels filled per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "app/GameData.h"
#include "engine/assets/Resources.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprites.h"

namespace {
using namespace engine;

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kTexel = 3.125f;  // screen pixels per texel at 720 pixels high

bool FindData() {
  static const bool found = [] {
    const auto data = gamedata::Find(gamedata::Places({}, "", gamedata::ExecutablePath(nullptr)));
    if (data.roots.empty()) return false;
    Resources::SetRoots(data.roots);
    return true;
  }();
  return found;
}

void Backdrop(benchmark::State& state) {
  const bool pieces = state.range(0) == 1;
  if (!FindData()) {
    state.SkipWithError("the game's data was not found beside the build");
    return;
  }
  RenderDevice device;
  if (!device.Open(RenderDevice::Backend::Offscreen, kWidth, kHeight)) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  const Sprite* background = Sprites::Get("bg_temple/background");
  const Sprite* layers[] = {Sprites::Get("bg_temple/layer1"), Sprites::Get("bg_temple/layer2"),
                            Sprites::Get("bg_temple/layer3")};
  if (!background || !layers[0] || !layers[1] || !layers[2]) {
    state.SkipWithError("the temple backdrop's sprites are missing");
    return;
  }
  long long wholeDraws = 0, wholePixels = 0;
  auto draw = [&](const Sprite& s, float x, float y) {
    const Rect dst{x, y, s.rect.w * kTexel, s.rect.h * kTexel};
    if (pieces) {
      device.Draw(*s.texture, s.rect, dst, Color::White());
      return;
    }
    ++wholeDraws;
    const float w = std::min(x + dst.w, static_cast<float>(kWidth)) - std::max(x, 0.0f);
    const float h = std::min(y + dst.h, static_cast<float>(kHeight)) - std::max(y, 0.0f);
    if (w > 0.0f && h > 0.0f) wholePixels += std::llround(static_cast<double>(w) * h);
    SDL_Texture* t = s.texture->DeviceTexture(device);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const SDL_Rect src{static_cast<int>(s.rect.x), static_cast<int>(s.rect.y), static_cast<int>(s.rect.w),
                       static_cast<int>(s.rect.h)};
    const SDL_FRect out{x, kHeight - (y + dst.h), dst.w, dst.h};
    SDL_RenderCopyF(device.sdl(), t, &src, &out);
  };
  long long frame = 0, draws = 0, copied = 0, blended = 0;
  for (auto _ : state) {
    device.Clear(Color::Black());
    const float vertical = (kHeight - background->rect.h * kTexel) * 0.5f;
    draw(*background, (kWidth - background->rect.w * kTexel) * 0.5f, vertical);
    for (int i = 0; i < 3; ++i) {
      // Each layer scrolls at its own speed; two pieces cover the view.
      const float width = layers[i]->rect.w * kTexel;
      const float offset = -static_cast<float>((frame * (i + 1) * 2) % static_cast<long long>(width));
      draw(*layers[i], offset, vertical);
      draw(*layers[i], offset + width, vertical);
    }
    SDL_RenderFlush(device.sdl());
    ++frame;
    draws += device.frameCost().draws;
    copied += device.frameCost().copiedPixels;
    blended += device.frameCost().blendedPixels;
  }
  if (!pieces) {
    draws = wholeDraws;
    blended = wholePixels;
  }
  state.counters["drawsPerFrame"] = static_cast<double>(draws) / static_cast<double>(frame);
  state.counters["copiedPixelsPerFrame"] = static_cast<double>(copied) / static_cast<double>(frame);
  state.counters["blendedPixelsPerFrame"] = static_cast<double>(blended) / static_cast<double>(frame);
}
BENCHMARK(Backdrop)->ArgName("pieces")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
