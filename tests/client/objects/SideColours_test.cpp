// The two sides of a fight in the built sample pack: side 1 is the blue side
// and side 2 the red one, in the soldiers' figures and in the base tiles
// they stand on, so each army reads as its own side's at a glance.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// How much bluer than red the drawn pixels are, weighted by their cover: above
// 0 for a blue picture, below for a red one.
double blueOverRed(const fs::path& picture) {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(picture.c_str()),
                                                                  SDL_FreeSurface);
  if (!loaded) return 0;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> s(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!s) return 0;
  double sum = 0, cover = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      const double a = p[3] / 255.0;
      sum += a * (p[2] - p[0]);
      cover += a;
    }
  return cover > 0 ? sum / cover : 0;
}

TEST(SideColours, SideOneIsBlueAndSideTwoRedInFiguresAndTiles) {
  struct Case {
    const char* picture;
    int side;
  };
  const Case cases[] = {
      {"assets/scene/battle/soldiers01_p1.atf", 1},
      {"assets/scene/battle/soldiers01_p2.atf", 2},
      {"assets/scene/battle/soldiers02_p1.atf", 1},
      {"assets/scene/battle/soldiers02_p2.atf", 2},
      {"assets/scene/battle/soldiers03_p1.atf", 1},
      {"assets/scene/battle/soldiers03_p2.atf", 2},
      {"assets/textures/grid01.png", 1},
      {"assets/textures/grid02.png", 2},
  };
  for (const Case& c : cases) {
    const fs::path picture = fs::path(QV_BINARY_DIR) / c.picture;
    ASSERT_TRUE(fs::exists(picture)) << picture;
    const double blue = blueOverRed(picture);
    // Clearly one colour, not a grey that happens to lean one way.
    if (c.side == 1)
      EXPECT_GT(blue, 20) << c.picture;
    else
      EXPECT_LT(blue, -20) << c.picture;
  }
}

}  // namespace
