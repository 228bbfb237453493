// A window on the software renderer (SDL's dummy video driver in the
// tests) draws and shows only where the picture changed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayFramework.h"
#include "platform/display/Quad.h"
#include "platform/render/DisplayGl.h"
#include "platform/render/SdlRenderer.h"

using namespace platform::display;
using platform::render::SdlRenderer;
using platform::runtime::ManualClock;
using platform::runtime::Runtime;

namespace {

struct WindowPresent : ::testing::Test {
  Runtime runtime{std::make_shared<ManualClock>()};
  std::shared_ptr<SdlRenderer> renderer = SdlRenderer::createWindow("test", 320, 180);
  std::unique_ptr<DisplayFramework> display;
  std::shared_ptr<Quad> ground = std::make_shared<Quad>(320, 180, 0x204060);
  std::shared_ptr<Quad> mark = std::make_shared<Quad>(10, 10, 0xff0000);

  void SetUp() override {
    if (!renderer || !renderer->software()) GTEST_SKIP() << "no software window";
    display = std::make_unique<DisplayFramework>(runtime, renderer, 320, 180);
    display->setViewport({0, 0, 320, 180});
    display->stage().addChild(ground);
    display->stage().addChild(mark);
    mark->setPosition(20, 20);
    display->start();
    runtime.advance(100);
  }
  // Pixels shown over the next turns.
  int64_t presentedOver(int turns) {
    const int64_t before = display->pixelsPresented();
    runtime.advance(16 * turns);
    return display->pixelsPresented() - before;
  }
  // The colour the window shows at a point, as 0xRRGGBB.
  uint32_t shownAt(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(renderer->window());
    Uint8 r = 0, g = 0, b = 0;
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    Uint32 px = 0;
    std::memcpy(&px, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGB(px, s->format, &r, &g, &b);
    return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
  }
};

TEST_F(WindowPresent, ASmallChangeDrawsAndShowsItsAreaAndNoChangeNothing) {
  const int64_t whole = 320 * 180;
  EXPECT_GE(display->pixelsPresented(), whole);  // the first picture, whole
  EXPECT_EQ(presentedOver(20), 0);

  mark->x = 40;  // from 20..30 to 40..50: the areas of both places
  const int64_t shown = presentedOver(1);
  EXPECT_GT(shown, 0);
  EXPECT_LE(shown, 2 * 14 * 14);
  EXPECT_EQ(shownAt(45, 25), 0xff0000u);
  EXPECT_EQ(shownAt(25, 25), 0x204060u);
  EXPECT_EQ(presentedOver(20), 0);

  // Most of the window changed: drawn and shown whole.
  ground->color = 0x406080;
  EXPECT_EQ(presentedOver(1), whole);
  EXPECT_EQ(shownAt(200, 100), 0x406080u);
  EXPECT_EQ(shownAt(45, 25), 0xff0000u);
}

TEST(SoftwareRasteriser, TellsTheCpuRasterisersFromGpus) {
  struct Case {
    const char* name;
    bool cpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SdlRenderer::softwareRasteriser(c.name), c.cpu) << c.name;
}

// Without a GL context: a display with no way for a GPU driver to render
// directly leaves GL only the CPU rasteriser, and so does Mesa's switch.
TEST(DisplayGl, AnXDisplayWithoutDirectRenderingLeavesGlOnTheCpu) {
  using platform::render::judgeDisplayGl;
  struct Case {
    std::vector<std::string> offered;
    const char* alwaysSoftware;
    bool cpuOnly;
  } cases[] = {
      {{}, nullptr, true},                                    // a virtual display (Xvfb)
      {{"DRI3"}, nullptr, false},                             // Mesa's GPU drivers
      {{"DRI2"}, nullptr, false},                             // older ones
      {{"NV-GLX"}, nullptr, false},                           // NVIDIA's own
      {{"DRI3", "DRI2"}, "1", true},                          // Mesa told to stay on the CPU
      {{"DRI3"}, "true", true},      {{"DRI3"}, "0", false},  // the switch set off
      {{"DRI3"}, "", false},
  };
  for (const auto& c : cases) {
    const auto gl = judgeDisplayGl(c.offered, c.alwaysSoftware);
    EXPECT_EQ(gl.cpuOnly, c.cpuOnly)
        << c.offered.size() << " " << (c.alwaysSoftware ? c.alwaysSoftware : "-");
    EXPECT_EQ(gl.why.empty(), !c.cpuOnly);
  }
}

}  // namespace
