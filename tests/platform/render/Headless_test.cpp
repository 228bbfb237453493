#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>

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
  EXPECT_EQ(pixelAt(shot, 125, 60 + 125), 0xff0000u);  // inside the red quad
  EXPECT_EQ(pixelAt(shot, 490, 60 + 210), 0x00ff00u);  // inside the mirrored image
  EXPECT_EQ(pixelAt(shot, 510, 60 + 210), 0x000000u);  // right of it
  EXPECT_EQ(pixelAt(shot, 10, 10), 0x000000u);         // letterbox band
  SDL_FreeSurface(shot);
  std::filesystem::remove(path);
  EXPECT_GE(renderer->drawCalls(), 2);
}

namespace {
// Draws one frame of the stage into a 640 x 360 headless output (scale 0.5)
// and gives back the frame as RGBA32.
SDL_Surface* drawStage(Runtime& runtime, const std::function<void(Stage&)>& fill) {
  std::shared_ptr<platform::render::Renderer> renderer =
      platform::render::SdlRenderer::createHeadless(640, 360);
  if (!renderer) return nullptr;
  DisplayFramework display(runtime, renderer);
  display.setViewport({0, 0, 640, 360});
  fill(display.stage());
  display.start();
  auto path = std::filesystem::temp_directory_path() / "qv_headless_large.png";
  if (!display.screenshot(path.string())) return nullptr;
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  std::filesystem::remove(path);
  if (!raw) return nullptr;
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return shot;
}

// 200 x 2 texels: red on the left half, green on the right.
std::shared_ptr<Texture> redGreen() {
  auto source = TextureSource::solid(200, 2, 0xffff0000);
  SDL_Rect right{100, 0, 100, 2};
  SDL_FillRect(source->surface(), &right, SDL_MapRGBA(source->surface()->format, 0, 255, 0, 255));
  source->smoothing = false;
  return Texture::fromSource(source);
}
}  // namespace

// Objects far larger than the output (a zoom tween, a scale from a bad
// asset) draw only their visible part, textured as before, and a broken
// transform draws nothing instead of building an endless grid.
TEST(HeadlessRenderer, HugeAndBrokenTransformsStayBounded) {
  Runtime runtime(std::make_shared<ManualClock>());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double x, scaleX, scaleY;
    uint32_t at300, at340;  // window pixels left and right of stage x 640
  } cases[] = {
      // 200 texels x 10 = 2000 stage units from x -360: red meets green at stage x 640.
      {"large", -360, 10, 500, 0xff0000, 0x00ff00},
      {"mirrored", 740, -1, 200, 0x00ff00, 0xff0000},
      {"large and mirrored", 1640, -10, 500, 0x00ff00, 0xff0000},
      {"large and mirrored upside down", 1640, -10, -500, 0x00ff00, 0xff0000},
      {"enormous", -360, 10, 1e12, 0xff0000, 0x00ff00},
      {"not a number", nan, 1, 1, 0x000000, 0x000000},
      {"infinite scale", 0, inf, 1, 0x000000, 0x000000},
  };
  for (const auto& c : cases) {
    SDL_Surface* shot = drawStage(runtime, [&](Stage& stage) {
      auto img = std::make_shared<Image>(redGreen());
      img->setPosition(c.x, c.scaleY < 0 ? 990 : -10);
      img->scaleX = c.scaleX;
      img->scaleY = c.scaleY;
      stage.addChild(img);
    });
    ASSERT_TRUE(shot) << c.what;
    EXPECT_EQ(pixelAt(shot, 300, 100), c.at300) << c.what;
    EXPECT_EQ(pixelAt(shot, 340, 100), c.at340) << c.what;
    SDL_FreeSurface(shot);
  }
}

TEST(HeadlessRenderer, OnlyAPictureWhoseDrawnAreaIsOpaqueThroughoutSkipsBlending) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(s);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
  // One pixel a step short of opaque, at (6, 6).
  SDL_Rect one{6, 6, 1, 1};
  SDL_FillRect(s, &one, SDL_MapRGBA(s->format, 10, 20, 30, 254));
  struct Case {
    const char* what;
    SDL_Rect area;
    bool opaque;
  } cases[] = {
      {"a region clear of the translucent pixel", {0, 0, 6, 6}, true},
      {"the whole picture", {0, 0, 8, 8}, false},
      {"a region holding only that pixel", {6, 6, 1, 1}, false},
      {"a region outside the picture", {20, 20, 4, 4}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::render::SdlRenderer::opaque(*s, c.area), c.opaque) << c.what;
  SDL_FreeSurface(s);
}

TEST(HeadlessRenderer, AnOpaquePictureStillBlendsWhileFaded) {
  Runtime runtime(std::make_shared<ManualClock>());
  std::shared_ptr<platform::render::Renderer> renderer =
      platform::render::SdlRenderer::createHeadless(1280, 720);
  ASSERT_TRUE(renderer);
  DisplayFramework display(runtime, renderer);
  display.setViewport({0, 0, 1280, 720});
  auto red = std::make_shared<Quad>(400, 100, 0xff0000);
  auto white = Texture::fromSource(TextureSource::solid(40, 40, 0xffffffff));
  auto whole = std::make_shared<Image>(white), faded = std::make_shared<Image>(white);
  whole->setPosition(20, 20);
  faded->setPosition(220, 20);
  faded->alpha = 0.5;
  for (auto o : std::initializer_list<std::shared_ptr<DisplayObject>>{red, whole, faded})
    display.stage().addChild(o);
  display.start();
  runtime.runOnce();
  auto path = std::filesystem::temp_directory_path() / "qv_headless_blend_test.png";
  ASSERT_TRUE(display.screenshot(path.string()));
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  ASSERT_TRUE(raw);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  EXPECT_EQ(pixelAt(shot, 40, 40), 0xffffffu);   // drawn as it is
  const uint32_t half = pixelAt(shot, 240, 40);  // half white over red
  EXPECT_EQ(half >> 16, 0xffu);
  EXPECT_NEAR(static_cast<int>((half >> 8) & 0xff), 128, 2);
  EXPECT_NEAR(static_cast<int>(half & 0xff), 128, 2);
  SDL_FreeSurface(shot);
  std::filesystem::remove(path);
}

// Tiles laid edge to edge at any scale and offset leave no gap and share no
// column: each pixel belongs to the picture its centre lies in.
TEST(HeadlessRenderer, PicturesSharingAnEdgeLeaveNoSeamAtAnyScale) {
  for (double scale : {1.0, 0.75, 1.37}) {
    for (double offset : {0.0, 0.3, 0.5, 0.71}) {
      Runtime runtime(std::make_shared<ManualClock>());
      std::shared_ptr<platform::render::Renderer> renderer =
          platform::render::SdlRenderer::createHeadless(400, 40);
      ASSERT_TRUE(renderer);
      DisplayFramework display(runtime, renderer, 400, 40);
      auto row = std::make_shared<Sprite>();
      row->x = offset;
      row->scaleX = row->scaleY = scale;
      for (int i = 0; i < 8; ++i) {
        const uint32_t argb = i % 2 ? 0xff0000ff : 0xffff0000;
        auto tile =
            std::make_shared<Image>(Texture::fromSource(TextureSource::solid(32, 32, argb)));
        tile->x = 32 * i;
        row->addChild(tile);
      }
      display.stage().addChild(row);
      display.start();
      runtime.runOnce();
      auto path = std::filesystem::temp_directory_path() / "qv_seam_test.png";
      ASSERT_TRUE(display.screenshot(path.string()));
      SDL_Surface* raw = IMG_Load(path.string().c_str());
      ASSERT_TRUE(raw);
      SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
      // A centre right on an edge goes to one side, the same for both tiles.
      auto edge = [&](int i) { return static_cast<int>(std::round(offset + 32 * scale * i)); };
      for (int tile = 0; tile < 8; ++tile) {
        for (int x = edge(tile); x < edge(tile + 1); ++x)
          EXPECT_EQ(pixelAt(shot, x, 10), tile % 2 ? 0x0000ffu : 0xff0000u)
              << "scale " << scale << " offset " << offset << " column " << x;
      }
      EXPECT_EQ(pixelAt(shot, edge(8), 10), 0u);  // past the last tile
      SDL_FreeSurface(shot);
      std::filesystem::remove(path);
    }
  }
}

// A picture turned by quarter turns keeps its halves where the turn puts them.
TEST(HeadlessRenderer, QuarterTurnsTurnThePicture) {
  // One texture of 40 x 20: the left half red, the right half blue.
  auto source = TextureSource::solid(40, 20, 0xffff0000);
  SDL_Rect half{20, 0, 20, 20};
  SDL_FillRect(source->surface(), &half, SDL_MapRGBA(source->surface()->format, 0, 0, 255, 255));
  source->touch();
  struct Case {
    double turn;
    int redX, redY, blueX, blueY;  // a pixel of each half, turned about (100, 100)
  };
  const Case cases[] = {
      {0, 110, 110, 130, 110},
      {M_PI / 2, 90, 110, 90, 130},
      {M_PI, 90, 90, 70, 90},
      {-M_PI / 2, 110, 90, 110, 70},
  };
  for (const Case& c : cases) {
    Runtime runtime(std::make_shared<ManualClock>());
    std::shared_ptr<platform::render::Renderer> renderer =
        platform::render::SdlRenderer::createHeadless(200, 200);
    ASSERT_TRUE(renderer);
    DisplayFramework display(runtime, renderer, 200, 200);
    auto picture = std::make_shared<Image>(Texture::fromSource(source));
    picture->x = 100;
    picture->y = 100;
    picture->rotation = c.turn;
    display.stage().addChild(picture);
    display.start();
    runtime.runOnce();
    auto path = std::filesystem::temp_directory_path() / "qv_turn_test.png";
    ASSERT_TRUE(display.screenshot(path.string()));
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    ASSERT_TRUE(raw);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(pixelAt(shot, c.redX, c.redY), 0xff0000u) << "turn " << c.turn;
    EXPECT_EQ(pixelAt(shot, c.blueX, c.blueY), 0x0000ffu) << "turn " << c.turn;
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
  }
}

// More opaque pictures than the ground can track the covers of, on a
// coloured ground, with one that blends over them last: each picture keeps
// its pixels, and the ground shows only between them.
TEST(HeadlessRenderer, ManyOpaquePicturesKeepTheirPixelsOverTheGround) {
  Runtime runtime(std::make_shared<ManualClock>());
  std::shared_ptr<platform::render::Renderer> renderer =
      platform::render::SdlRenderer::createHeadless(400, 200);
  ASSERT_TRUE(renderer);
  DisplayFramework display(runtime, renderer, 400, 200);
  display.setViewport({0, 0, 400, 200});
  display.stage().color = 0x0000ff;
  auto green = Texture::fromSource(TextureSource::solid(6, 6, 0xff00ff00));
  for (int y = 0; y < 200; y += 10)
    for (int x = 0; x < 400; x += 10) {
      auto img = std::make_shared<Image>(green);
      img->setPosition(x, y);
      display.stage().addChild(img);
    }
  auto faded = std::make_shared<Quad>(10, 10, 0xff0000);
  faded->setPosition(390, 190);
  faded->alpha = 0.5;
  display.stage().addChild(faded);
  display.start();
  runtime.runOnce();
  auto path = std::filesystem::temp_directory_path() / "qv_headless_ground_test.png";
  ASSERT_TRUE(display.screenshot(path.string()));
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  ASSERT_TRUE(raw);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  for (int y = 0; y < 190; y += 10)
    for (int x = 0; x < 390; x += 10) {
      EXPECT_EQ(pixelAt(shot, x + 3, y + 3), 0x00ff00u) << "picture at " << x << ", " << y;
      EXPECT_EQ(pixelAt(shot, x + 8, y + 8), 0x0000ffu) << "ground at " << x << ", " << y;
    }
  SDL_FreeSurface(shot);
  std::filesystem::remove(path);
}
