// The decode tests' pictures are whole files, however large the picture.
#include "platform/display/PictureBytes.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Pixels that do not compress: the PNG is larger than the raw bytes of a
// small picture would suggest.
uint32_t noise(int x, int y) {
  uint32_t v = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
  v ^= v >> 13;
  v *= 0x5bd1e995u;
  return v ^ (v >> 15);
}

testassets::SurfacePtr decoded(const std::string& file) {
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  testassets::SurfacePtr loaded(IMG_Load_RW(rw, 1));
  if (!loaded) return nullptr;
  return testassets::SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace

TEST(PictureBytes, ALargePictureIsEncodedWholeAndDecodesToItsPixels) {
  constexpr int kW = 96, kH = 64;
  const std::string png = testassets::rgbaPng(kW, kH, noise);
  EXPECT_GT(png.size(), size_t{kW} * kH * 4);  // far past any buffer sized by guess
  auto back = decoded(png);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->w, kW);
  ASSERT_EQ(back->h, kH);
  int wrong = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const auto* p = static_cast<const uint8_t*>(back->pixels) + y * back->pitch + x * 4;
      const uint32_t got =
          (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
      wrong += got != noise(x, y);
    }
  EXPECT_EQ(wrong, 0);
}

TEST(PictureBytes, AnEncoderThatSeeksBackToWriteTheSizeGetsAWholeFile) {
  // A BMP's header holds the file's size, written once the pixels are.
  auto surface = testassets::rgbaSurface(40, 30, noise);
  const std::string bmp = testassets::bmpBytes(surface.get());
  ASSERT_GE(bmp.size(), 6u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  const uint32_t declared = uint32_t(uint8_t(bmp[2])) | uint32_t(uint8_t(bmp[3])) << 8 |
                            uint32_t(uint8_t(bmp[4])) << 16 | uint32_t(uint8_t(bmp[5])) << 24;
  EXPECT_EQ(declared, bmp.size());
  auto back = decoded(bmp);
  ASSERT_TRUE(back);
  const auto* p = static_cast<const uint8_t*>(back->pixels) + 29 * back->pitch + 39 * 4;
  EXPECT_EQ((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3],
            noise(39, 29));
}

TEST(PictureBytes, AFailedEncodingThrowsInsteadOfGivingAShortFile) {
  auto failing = [](SDL_Surface*, SDL_RWops* rw, int) -> int {
    const char half[] = "\x89PNG";
    SDL_RWwrite(rw, half, 1, 4);
    return SDL_SetError("disk full");
  };
  auto surface = testassets::rgbaSurface(2, 2, noise);
  EXPECT_THROW(testassets::encoded(surface.get(), failing), std::runtime_error);
}
