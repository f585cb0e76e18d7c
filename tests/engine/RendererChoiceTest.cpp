/*
 * Checks how RenderDevice chooses between SDL's software renderer and a graphics chip's. One test
 * feeds renderer names straight to IsSoftwareRasteriser; the other opens a window with a probe
 * that returns a fixed answer, then asks SDL which renderer came out. The probe and the driver
 * hint outlive a single device, so each case puts both back before its results are judged.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/RenderDevice.h"

namespace {
using namespace engine;

TEST(RendererChoice, MesasProcessorRasterisersAreToldFromGraphicsChips) {
  struct Case {
    const char* name;
    bool software;
  };
  // The first AMD name contains "LLVM 15.0.6" as well and must still give false, so the letters
  // LLVM alone cannot decide.
  const Case cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                        {"softpipe", true},
                        {"Software Rasterizer", true},
                        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
                        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
                        {"", false}};
  for (const Case& c : cases) EXPECT_EQ(RenderDevice::IsSoftwareRasteriser(c.name), c.software) << c.name;
}

// What the probe says decides the window's renderer; SDL_RENDER_DRIVER, when set, decides
// without asking.
TEST(RendererChoice, AWindowOverAProcessorRasteriserDrawsWithSdlsOwnRendererAndPacesItsFrames) {
  struct Case {
    const char* name;
    std::optional<std::string> gl;
    const char* driverSetting;
    bool software, asked;
  };
  const Case cases[] = {{"llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", nullptr, true, true},
                        {"a graphics chip", "AMD Radeon RX 6600", nullptr, false, true},
                        {"no answer", std::nullopt, nullptr, false, true},
                        {"chosen in the environment", "llvmpipe (LLVM 15.0.6, 256 bits)", "opengl", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    RenderDevice::SetOpenGlProbe([&] {
      ++asked;
      return c.gl;
    });
    if (c.driverSetting) SDL_SetHint(SDL_HINT_RENDER_DRIVER, c.driverSetting);
    RenderDevice device;
    const bool opened = device.Open(RenderDevice::Backend::Window, 64, 48);
    // Both resets come before the skip, which leaves the test at once: the probe holds this pass's
    // locals by reference, and a hint left set would carry into later cases.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    RenderDevice::SetOpenGlProbe({});
    if (!opened) GTEST_SKIP() << "no video driver here";
    EXPECT_EQ(asked, c.asked ? 1 : 0);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(device.sdl(), &info), 0);
    // A false case leaves the name open, since the machine running the test may have nothing but
    // the software renderer.
    if (c.software) {
      EXPECT_STREQ(info.name, "software");
    }
    // Whatever renderer it got: SDL's software one has no vsync and is paced here.
    EXPECT_EQ(device.pacesFrames(), std::string(info.name) == "software");
    device.Close();
  }
}

}  // namespace
