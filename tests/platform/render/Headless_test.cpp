#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "platform/display/DisplayFramework.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/render/SdlRenderer.h"

using namespace platform::display;
using platform::runtime::ManualClock;
using platform::runtime::Runtime;

namespace {
uint32_t pixelAt(SDL_Surface* s, int x, int y) {
  auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];  // RGBA32 bytes: R G B A
}
}  // namespace

TEST(HeadlessRenderer, DrawsTheStageThroughTheViewportAndWritesPng) {
  Runtime runtime(std::make_shared<ManualClock>());
  std::shared_ptr<platform::render::Renderer> renderer =
      platform::render::SdlRenderer::createHeadless(640, 480);
  ASSERT_TRUE(renderer);
  DisplayFramework display(runtime, renderer);
  // 1280x720 into 640x480: scale 0.5, letterboxed 60 px above and below.
  display.setViewport({0, 60, 640, 360});
  auto red = std::make_shared<Quad>(100, 100, 0xff0000);
  red->setPosition(200, 200);
  auto img = std::make_shared<Image>(Texture::fromSource(TextureSource::solid(40, 40, 0xff00ff00)));
  img->setPosition(1000, 400);
  img->scaleX = -1;  // mirrored: covers 960..1000
  display.stage().addChild(red);
  display.stage().addChild(img);
  display.start();
  runtime.runOnce();

  auto path = std::filesystem::temp_directory_path() / "qv_headless_test.png";
  ASSERT_TRUE(display.screenshot(path.string()));
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  ASSERT_TRUE(raw);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  EXPECT_EQ(shot->w, 640);
  EXPECT_EQ(pixelAt(shot, 125, 60 + 125), 0xff0000u);   // inside the red quad
  EXPECT_EQ(pixelAt(shot, 490, 60 + 210), 0x00ff00u);   // inside the mirrored image
  EXPECT_EQ(pixelAt(shot, 510, 60 + 210), 0x000000u);   // right of it
  EXPECT_EQ(pixelAt(shot, 10, 10), 0x000000u);          // letterbox band
  SDL_FreeSurface(shot);
  std::filesystem::remove(path);
  EXPECT_GE(renderer->drawCalls(), 2);
}
