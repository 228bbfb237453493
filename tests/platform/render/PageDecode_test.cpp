// A packaged page is decoded when first drawn, and its decoded pixels go
// once the renderer holds them: what is drawn from it, then and in later
// frames (blended, opaque, scaled and mirrored copies made from the
// renderer's own copy), is what the same page decoded at once draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/PictureBytes.h"
#include "platform/display/RenderSink.h"
#include "platform/display/Texture.h"
#include "platform/render/SdlRenderer.h"

using namespace platform::display;
using platform::render::SdlRenderer;

namespace {
constexpr int kW = 120, kH = 80;

// 12 x 8: the left half opaque, the right half of varied transparency,
// every pixel its own colour.
std::string pagePng() {
  return testassets::rgbaPng(12, 8, [](int x, int y) {
    const uint32_t alpha = x < 6 ? 255 : 40 * (x - 5);
    return (uint32_t(20 * x) << 24) | (uint32_t(30 * y) << 16) | (uint32_t(250 - 20 * x) << 8) |
           alpha;
  });
}

Matrix place(double a, double d, double tx, double ty) {
  Matrix m;
  m.a = a;
  m.d = d;
  m.tx = tx;
  m.ty = ty;
  return m;
}

// One frame of the page drawn four ways: whole at its size, its opaque
// half, tripled, and mirrored and faded; the output's pixels after it.
std::vector<uint32_t> frame(SdlRenderer& r, const std::shared_ptr<TextureSource>& page) {
  auto whole = Texture::fromSource(page);
  auto opaqueHalf = Texture::subTexture(whole, {0, 0, 6, 8});
  r.beginFrame(0x305030);
  auto draw = [&](const std::shared_ptr<Texture>& t, const Matrix& m, double alpha = 1) {
    RenderState state;
    state.world = m;
    state.alpha = alpha;
    r.drawQuad(state, {0, 0, t->region().width, t->region().height}, 0xffffff, t.get());
  };
  draw(whole, place(1, 1, 2, 2));
  draw(opaqueHalf, place(2, 2, 20, 2));
  draw(whole, place(3, 3, 40, 2));
  draw(whole, place(-2, 2, 110, 40), 0.6);
  r.endFrame();
  std::vector<uint32_t> pixels(size_t{kW} * kH);
  SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
  return pixels;
}
}  // namespace

TEST(PageDecode, APageIsDecodedWhenFirstDrawnAndDrawsAsOneDecodedAtOnce) {
  const std::string png = pagePng();
  auto eagerRenderer = SdlRenderer::createHeadless(kW, kH);
  auto lazyRenderer = SdlRenderer::createHeadless(kW, kH);
  ASSERT_TRUE(eagerRenderer && lazyRenderer);
  auto eager = TextureSource::decode(png.data(), png.size());
  auto lazy = TextureSource::decodeOnUse(png);
  ASSERT_TRUE(eager && lazy);
  EXPECT_FALSE(lazy->decoded());
  // Three frames: the first uploads, the next ones draw the kept copies.
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE("frame " + std::to_string(n));
    const auto expected = frame(*eagerRenderer, eager);
    const auto drawn = frame(*lazyRenderer, lazy);
    EXPECT_EQ(drawn, expected);
    // The renderer holds the pixels; the page keeps only its file.
    EXPECT_FALSE(lazy->decoded());
  }
  EXPECT_GT(lazyRenderer->preparedCopies().copies(), 0u);
  // Anyone else asking for the pixels gets them decoded again, unchanged.
  const SDL_Surface* again = lazy->surface();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->w, 12);
  EXPECT_EQ(static_cast<const uint8_t*>(again->pixels)[7 * again->pitch + 11 * 4 + 3], 240);
}
