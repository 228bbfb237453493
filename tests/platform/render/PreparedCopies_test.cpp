// The software renderer keeps pictures drawn scaled, mirrored or tinted as
// they are drawn. A kept copy must show exactly what SDL's own scaled,
// mirrored or tinted blit shows, follow the picture when its pixels change,
// and stay within its budget.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/display/RenderSink.h"
#include "platform/display/Texture.h"
#include "platform/render/PreparedCopies.h"
#include "platform/render/SdlRenderer.h"

using namespace platform::display;
using platform::render::PreparedCopies;
using platform::render::SdlRenderer;

namespace {
constexpr int kW = 96, kH = 64;

// 6 x 4 texels of distinct colours, a column of them half transparent
// unless the picture is to be opaque.
std::shared_ptr<TextureSource> pattern(bool smooth, bool opaque = false) {
  auto source = TextureSource::solid(6, 4, 0xff000000);
  SDL_Surface* s = source->surface();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      SDL_Rect px{x, y, 1, 1};
      SDL_FillRect(
          s, &px,
          SDL_MapRGBA(s->format, 40 * x, 60 * y, 200 - 30 * x, x == 4 && !opaque ? 128 : 255));
    }
  source->smoothing = smooth;
  return source;
}

struct Drawing {
  std::shared_ptr<Texture> texture;
  Matrix world;
  uint32_t rgb = 0xffffff;
  double alpha = 1;
  std::optional<Rect> clip;  // output pixels
};

// One whole frame over a grey ground; the output's pixels after it.
std::vector<uint32_t> frame(SdlRenderer& r, const Drawing& d) {
  r.beginFrame(0x404040);
  RenderState state;
  state.world = d.world;
  state.alpha = d.alpha;
  const Rect local{0, 0, d.texture->region().width, d.texture->region().height};
  if (d.clip) r.pushClip(RenderState{}, *d.clip);
  r.drawQuad(state, local, d.rgb, d.texture.get());
  if (d.clip) r.popClip();
  r.endFrame();
  std::vector<uint32_t> pixels(size_t{kW} * kH);
  SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
  return pixels;
}

// The same picture but for SDL's rounding: every pixel within 2 of the
// other's at its place or at a neighbour (nearest scaling may move a
// texel's edge by a pixel).
bool alike(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  auto near = [](uint32_t p, uint32_t q) {
    for (int shift : {0, 8, 16}) {
      const int d = static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff);
      if (d > 2 || d < -2) return false;
    }
    return true;
  };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      bool found = false;
      for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int qx = x + dx, qy = y + dy;
        if (qx < 0 || qy < 0 || qx >= kW || qy >= kH) continue;
        found = found || near(a[size_t{kW} * y + x], b[size_t{kW} * qy + qx]);
      }
      if (!found) return false;
    }
  return true;
}

Matrix transform(double a, double d, double tx, double ty) {
  Matrix m;
  m.a = a;
  m.d = d;
  m.tx = tx;
  m.ty = ty;
  return m;
}
}  // namespace

TEST(PreparedCopies, AKeptCopyDrawsWhatTheBlitterDrewAndFollowsThePicture) {
  struct Case {
    const char* what;
    bool smooth;
    Matrix world;
    uint32_t rgb;
    double alpha;
    std::optional<Rect> clip = {};
    bool opaque = false;
  } cases[] = {
      {"opaque at its own size", true, transform(1, 1, 30, 20), 0xffffff, 1, {}, true},
      {"opaque, enlarged", true, transform(7, 5, 3, 4), 0xffffff, 1, {}, true},
      {"blended at its own size", true, transform(1, 1, 30, 20), 0xffffff, 1},
      {"blended within a clip", true, transform(9, 9, 10, 10), 0xffffff, 1, Rect{20, 15, 30, 20}},
      {"enlarged, filtered", true, transform(9.5, 7.25, 10, 8), 0xffffff, 1},
      {"enlarged, nearest", false, transform(9.5, 7.25, 10, 8), 0xffffff, 1},
      {"shrunk", true, transform(0.5, 0.75, 3, 5), 0xffffff, 1},
      {"mirrored across", true, transform(-8, 6, 70, 2), 0xffffff, 1},
      {"upside down", false, transform(7, -6, 4, 40), 0xffffff, 1},
      {"tinted at its own size", true, transform(1, 1, 20, 20), 0xff8040, 1},
      {"tinted, enlarged and faded", true, transform(8, 8, 5, 5), 0x80ff80, 0.5},
      {"half outside the output", true, transform(12, 10, -30, 30), 0xffffff, 1},
  };
  for (const auto& c : cases) {
    auto renderer = SdlRenderer::createHeadless(kW, kH);
    ASSERT_TRUE(renderer);
    auto source = pattern(c.smooth, c.opaque);
    Drawing d{Texture::fromSource(source), c.world, c.rgb, c.alpha, c.clip};
    const auto byBlitter = frame(*renderer, d);
    EXPECT_EQ(renderer->preparedCopies().copies(), 0u) << c.what;
    frame(*renderer, d);  // asked for again: kept from now on
    EXPECT_EQ(renderer->preparedCopies().copies(), 1u) << c.what;
    const auto kept = frame(*renderer, d);
    // Half outside or clipped, the blitter scales only the visible texels,
    // so its filter meets the edge differently. There the copy must show
    // the whole picture's pixels, cut at the clip.
    if (c.world.tx >= 0 && !c.clip) {
      EXPECT_TRUE(alike(kept, byBlitter)) << c.what;
    }
    if (c.clip) {
      Drawing whole = d;
      whole.clip.reset();
      const auto unclipped = frame(*renderer, whole);
      bool cut = true;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const bool inside =
              x >= c.clip->x && x < c.clip->right() && y >= c.clip->y && y < c.clip->bottom();
          const size_t i = size_t{kW} * y + x;
          cut = cut && kept[i] == (inside ? unclipped[i] : 0xff404040u);
        }
      EXPECT_TRUE(cut) << c.what;
    }
    EXPECT_EQ(frame(*renderer, d), kept) << c.what;

    // New pixels show at once: the copy of the old ones is not used.
    SDL_FillRect(source->surface(), nullptr,
                 SDL_MapRGBA(source->surface()->format, 0, 0, 255, 255));
    source->touch();
    const auto after = frame(*renderer, d);
    EXPECT_NE(after, kept) << c.what;
    const int px = static_cast<int>(c.world.tx + c.world.a * 3);
    const int py = static_cast<int>(c.world.ty + c.world.d * 2);
    const size_t centre = size_t{kW} * static_cast<size_t>(py) + static_cast<size_t>(px);
    EXPECT_NE(after[centre], kept[centre]) << c.what;
  }
}

TEST(PreparedCopies, APictureResizedEveryFrameKeepsNoCopy) {
  auto renderer = SdlRenderer::createHeadless(kW, kH);
  ASSERT_TRUE(renderer);
  Drawing d{Texture::fromSource(pattern(true)), {}, 0xffffff, 1, {}};
  for (int i = 0; i < 10; ++i) {
    d.world = transform(2 + 0.5 * i, 2 + 0.5 * i, 0, 0);
    frame(*renderer, d);
  }
  EXPECT_EQ(renderer->preparedCopies().copies(), 0u);
}

TEST(PreparedCopies, CopiesStayWithinTheBudgetAndIdleOnesGo) {
  auto renderer = SdlRenderer::createHeadless(kW, kH);
  ASSERT_TRUE(renderer);
  auto source = pattern(true);
  SDL_Surface* s = source->surface();
  PreparedCopies copies(1000);  // pixels
  auto ask = [&](int outW, int frameNo) {
    PreparedCopies::Key key;
    key.source = source->id();
    key.version = source->version();
    key.w = 6;
    key.h = 4;
    key.outW = outW;
    key.outH = 10;
    return copies.find(key, *s, SDL_PIXELFORMAT_ARGB8888, frameNo);
  };
  // Three pictures of 400 pixels, each asked for in two frames in a row.
  for (int f = 0; f < 2; ++f) {
    ask(40, f);
    ask(41, f);
    ask(39, f);
  }
  EXPECT_LE(copies.pixels(), 1000u);
  EXPECT_EQ(copies.copies(), 2u);  // the third did not fit beside two drawn this frame
  EXPECT_EQ(ask(2000, 0), nullptr) << "larger than the whole budget";
  // Unused, they go after a while.
  copies.endFrame(1 + PreparedCopies::kKeepFrames);
  EXPECT_EQ(copies.copies(), 2u);
  copies.endFrame(2 + PreparedCopies::kKeepFrames);
  EXPECT_EQ(copies.copies(), 0u);
  EXPECT_EQ(copies.pixels(), 0u);
}

// A wholly opaque picture is kept without alpha; pixels made translucent
// later must blend again, not lose their alpha in a partial upload.
TEST(PreparedCopies, AnOpaquePictureMadeTranslucentLaterBlends) {
  auto renderer = SdlRenderer::createHeadless(kW, kH);
  ASSERT_TRUE(renderer);
  auto source = TextureSource::solid(8, 8, 0xffff0000);
  Drawing d{Texture::fromSource(source), transform(1, 1, 10, 10), 0xffffff, 1, {}};
  EXPECT_EQ(frame(*renderer, d)[size_t{kW} * 12 + 12] & 0xffffff, 0xff0000u);
  SDL_FillRect(source->surface(), nullptr, SDL_MapRGBA(source->surface()->format, 0, 0, 255, 0));
  source->touch({0, 0, 8, 8});
  EXPECT_EQ(frame(*renderer, d)[size_t{kW} * 12 + 12] & 0xffffff, 0x404040u)
      << "a transparent picture leaves the ground as it was";
}
