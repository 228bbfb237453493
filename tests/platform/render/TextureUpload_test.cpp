// A texture whose source changed in a few rectangles is brought up to date
// by uploading those rectangles, in the renderer's own pixel format.
#include "platform/render/TextureUpload.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/display/Texture.h"

using platform::display::TextureSource;

namespace {
// Gives the pixel as 0xAARRGGBB whatever the surface's channel order, so one expected value serves
// both formats. It indexes whole uint32_t values, so the surface must have 32-bit pixels; the
// pitch is in bytes, hence the division by 4.
uint32_t pixelAt(const SDL_Surface* s, int x, int y) {
  uint8_t r, g, b, a;
  SDL_GetRGBA(static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b,
              &a);
  return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

// Fills the source's pixels but does not call touch(): the caller reports the change, or leaves it
// out on purpose.
void paint(TextureSource& source, int x, int y, int w, int h, uint32_t argb) {
  SDL_Surface* s = source.surface();
  const SDL_Rect r{x, y, w, h};
  SDL_FillRect(
      s, &r,
      SDL_MapRGBA(s->format, (argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff, argb >> 24));
}
}  // namespace

TEST(TextureUpload, OnlyTheChangedRectanglesGoUpInTheCopysFormat) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_TRUE(r) << SDL_GetError();
  auto source = TextureSource::solid(16, 16, 0xff0000ff);
  // The source's surface has one format, so at least one of these two differs from it and makes
  // the upload convert.
  for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888}) {
    SDL_Texture* copy = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, 16, 16);
    ASSERT_TRUE(copy) << SDL_GetError();
    SDL_Surface* whole = SDL_ConvertSurfaceFormat(source->surface(), format, 0);
    SDL_UpdateTexture(copy, nullptr, whole->pixels, whole->pitch);
    SDL_FreeSurface(whole);
    // Read after the whole upload and before any painting: this is the version the copy's pixels
    // stand for.
    const uint64_t held = source->version();

    paint(*source, 2, 3, 4, 5, 0xffff0000);
    source->touch({2, 3, 4, 5});
    paint(*source, 10, 10, 2, 2, 0xff00ff00);
    source->touch({10, 10, 2, 2});
    // A pixel changed without being told: not uploaded, which shows that
    // only the rectangles went up.
    paint(*source, 0, 15, 1, 1, 0xffffffff);
    ASSERT_TRUE(platform::render::uploadChanges(copy, *source, held));

    SDL_RenderCopy(r, copy, nullptr, nullptr);
    // SDL may queue render commands; without the flush the target's pixels could be read before
    // the copy is drawn.
    SDL_RenderFlush(r);
    EXPECT_EQ(pixelAt(target, 3, 4), 0xffff0000u) << SDL_GetPixelFormatName(format);
    EXPECT_EQ(pixelAt(target, 11, 11), 0xff00ff00u) << SDL_GetPixelFormatName(format);
    // Outside both rectangles, which cover x 2..5, y 3..7 and x 10..11, y 10..11.
    EXPECT_EQ(pixelAt(target, 8, 8), 0xff0000ffu) << SDL_GetPixelFormatName(format);
    EXPECT_EQ(pixelAt(target, 0, 15), 0xff0000ffu) << SDL_GetPixelFormatName(format);
    // Back to plain blue, or the next format's whole upload would carry the unreported white pixel
    // and fail the check at (0, 15).
    paint(*source, 0, 0, 16, 16, 0xff0000ff);
    source->touch();
    SDL_DestroyTexture(copy);
  }
  // The renderer draws into the target surface without owning it, so it goes first.
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

TEST(TextureUpload, AWholeChangeOrAnUnknownVersionAsksForTheWholeCopy) {
  auto source = TextureSource::solid(8, 8, 0xff000000);
  std::vector<TextureSource::PixelRect> changes;
  const uint64_t v = source->version();
  source->touch({0, 0, 1, 1});
  ASSERT_TRUE(source->changesSince(v, changes));
  EXPECT_EQ(changes.size(), 1u);
  source->touch();  // everything
  EXPECT_FALSE(source->changesSince(v, changes));
  // True with an empty list means the copy is current; false means rectangles cannot bring it up
  // to date.
  EXPECT_TRUE(source->changesSince(source->version(), changes));
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(source->changesSince(source->version() + 1, changes));  // from the future
  // Past the changes kept, the oldest versions take the whole copy.
  const uint64_t w = source->version();
  for (int i = 0; i < 2000; ++i) source->touch({0, 0, 1, 1});
  EXPECT_FALSE(source->changesSince(w, changes));
  EXPECT_TRUE(source->changesSince(source->version() - 1, changes));
  EXPECT_EQ(changes.size(), 1u);
}
