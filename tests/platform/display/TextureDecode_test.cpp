// Pictures decoded on first use: the size from the header at once, the
// pixels when asked for, and again after they were let go.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/PictureBytes.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Trace.h"

using namespace platform::display;
using platform::runtime::TraceCapture;

namespace {
// A 6 x 2 PNG whose every pixel differs: (x * 40, y * 100, 7, 255 - x).
std::string picturePng() {
  return testassets::rgbaPng(6, 2, [](int x, int y) {
    return (uint32_t(x * 40) << 24) | (uint32_t(y * 100) << 16) | (7u << 8) | uint32_t(255 - x);
  });
}

// The RGBA bytes of the pixel.
uint32_t rgbaAt(const SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void expectThePicture(const SDL_Surface* s) {
  ASSERT_TRUE(s);
  ASSERT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(rgbaAt(s, x, y), (uint32_t(x * 40) << 24) | (uint32_t(y * 100) << 16) | (7u << 8) |
                                     uint32_t(255 - x))
          << x << "," << y;
}
}  // namespace

TEST(TextureDecode, APngIsSizedAtOnceAndDecodedWhenItsPixelsAreFirstAskedFor) {
  auto source = TextureSource::decodeOnUse(picturePng());
  ASSERT_TRUE(source);
  EXPECT_EQ(source->width(), 6);
  EXPECT_EQ(source->height(), 2);
  EXPECT_FALSE(source->decoded());
  // A region of it is laid out without its pixels.
  auto texture = Texture::subTexture(Texture::fromSource(source), {2, 0, 3, 2});
  EXPECT_EQ(texture->width(), 3);
  EXPECT_FALSE(source->decoded());
  expectThePicture(source->surface());
  EXPECT_TRUE(source->decoded());
}

TEST(TextureDecode, LetGoPixelsComeBackTheSameAndChangedOnesAreKept) {
  auto source = TextureSource::decodeOnUse(picturePng());
  ASSERT_TRUE(source);
  EXPECT_FALSE(source->releasePixels());  // nothing decoded to let go
  source->surface();
  const uint64_t version = source->version();
  EXPECT_TRUE(source->releasePixels());
  EXPECT_FALSE(source->decoded());
  expectThePicture(source->surface());
  EXPECT_EQ(source->version(), version);  // the same pixels: nothing to upload again

  // Pixels changed in memory are no longer the file's: they stay.
  static_cast<uint8_t*>(source->surface()->pixels)[0] = 1;
  source->touch();
  EXPECT_FALSE(source->releasePixels());
  EXPECT_EQ(static_cast<uint8_t*>(source->surface()->pixels)[0], 1);

  // Pixels made in memory have no file to come back from.
  auto solid = TextureSource::solid(2, 2, 0xff102030);
  EXPECT_FALSE(solid->releasePixels());
  EXPECT_TRUE(solid->decoded());
}

TEST(TextureDecode, BytesThatAreNoSoundPngAreRefusedOrShowTransparent) {
  const std::string good = picturePng();
  auto withByte = [&](size_t at, char value) {
    std::string b = good;
    b[at] = value;
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"empty", "", true},
      {"no picture", "not a picture at all, just some text", true},
      {"a signature and garbage", std::string("\x89PNG\r\n\x1a\n garbage", 17), true},
      {"cut inside the header", good.substr(0, 20), true},
      {"a header whose CRC fails", withByte(19, 9), true},  // the width changed
      {"a sound header and its pixels cut short", good.substr(0, good.size() / 2), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TraceCapture trace;
    auto source = TextureSource::decodeOnUse(c.bytes);
    if (c.refused) {
      EXPECT_FALSE(source);
      continue;
    }
    ASSERT_TRUE(source);
    const SDL_Surface* s = source->surface();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 6);
    EXPECT_EQ(s->h, 2);
    EXPECT_EQ(rgbaAt(s, 3, 1), 0u);
    EXPECT_EQ(trace.count("cannot decode the pixels of a 6x2 PNG"), 1u);
  }
}

TEST(TextureDecode, OtherFormatsAreDecodedAtOnce) {
  testassets::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 24, SDL_PIXELFORMAT_RGB24));
  ASSERT_TRUE(s);
  SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 9, 8, 7));
  const std::string bmp = testassets::bmpBytes(s.get());
  auto source = TextureSource::decodeOnUse(bmp);
  ASSERT_TRUE(source);
  EXPECT_TRUE(source->decoded());
  EXPECT_FALSE(source->releasePixels());
  EXPECT_EQ(rgbaAt(source->surface(), 2, 0), 0x090807ffu);
}
