// Quads drawn through the renderer's triangles (here turned ones on the
// software renderer) go in one call per texture page where the order of
// what overlaps allows it, and what overlaps keeps its order.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayFramework.h"
#include "platform/display/Image.h"
#include "platform/render/SdlRenderer.h"

using namespace platform::display;
using platform::runtime::ManualClock;
using platform::runtime::Runtime;

namespace {

struct Batching : ::testing::Test {
  Runtime runtime{std::make_shared<ManualClock>()};
  std::shared_ptr<platform::render::SdlRenderer> renderer =
      platform::render::SdlRenderer::createHeadless(1280, 720);
  DisplayFramework display{runtime, renderer};
  std::shared_ptr<Texture> red = Texture::fromSource(TextureSource::solid(40, 40, 0xffff0000));
  std::shared_ptr<Texture> blue = Texture::fromSource(TextureSource::solid(40, 40, 0xff0000ff));

  void SetUp() override {
    display.setViewport({0, 0, 1280, 720});
    display.start();
  }
  void place(const std::shared_ptr<Texture>& t, double x, double y) {
    auto img = std::make_shared<Image>(t);
    img->setPosition(x, y);
    img->rotation = 0.3;
    display.stage().addChild(img);
  }
  // The colour shown at a point of the frame drawn now, as 0xRRGGBB.
  uint32_t shownAt(int x, int y) {
    // A file of this test's own: the tests of the suite may run at once.
    const auto path = std::filesystem::temp_directory_path() /
                      (std::string("qv_batching_") +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                       std::to_string(::getpid()) + ".png");
    if (!display.screenshot(path.string())) return 0xdeadbeef;
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    SDL_Surface* shot = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    uint32_t rgb = 0xdeadbeef;
    if (shot) {
      const auto* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
      rgb = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    SDL_FreeSurface(shot);
    SDL_FreeSurface(raw);
    std::filesystem::remove(path);
    return rgb;
  }
};

TEST_F(Batching, PicturesApartGoInOneCallPerPage) {
  for (int i = 0; i < 6; ++i) place(i % 2 ? blue : red, 100 + 150 * i, 100);
  EXPECT_EQ(shownAt(120, 130), 0xff0000u);
  EXPECT_EQ(shownAt(270, 130), 0x0000ffu);
  EXPECT_EQ(renderer->drawCalls(), 2);
}

TEST_F(Batching, PicturesThatOverlapKeepTheirOrder) {
  // Red, blue over it, red over both: the last red shows on top, and it
  // cannot go with the first.
  place(red, 100, 100);
  place(blue, 100, 100);
  place(red, 100, 100);
  EXPECT_EQ(shownAt(120, 130), 0xff0000u);
  EXPECT_EQ(renderer->drawCalls(), 3);
  // Apart from them, another blue goes with the blue.
  place(blue, 600, 300);
  EXPECT_EQ(shownAt(120, 130), 0xff0000u);
  EXPECT_EQ(renderer->drawCalls(), 3);
}

}  // namespace
