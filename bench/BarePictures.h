#pragma once
// Frames of the display tree taken down as the pictures they draw, then
// drawn by hand the best plain way an SDL program has: each picture made
// once as it is drawn (its region at its drawn size, tinted and faded, in
// the window's pixel format, run-length encoded where it blends), then each
// frame every picture copied at its place and within its clip, without
// blending where it is opaque. On a software window straight onto the
// window's surface; on a GPU renderer, which scales, tints and fades for
// nothing, one SDL_RenderCopy each from a texture of the picture's own page
// (SDL batches the copies of a page). Turned pictures are left out (no
// plain blit turns one): they are counted.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/display/RenderSink.h"
#include "platform/display/Texture.h"
#include "platform/render/SdlRenderer.h"

namespace bare {

class FramePictures final : public platform::display::RenderSink {
 public:
  // windowFormat: the window's own format, that opaque pictures are kept
  // in; blended ones keep an alpha channel of the same channel order.
  explicit FramePictures(Uint32 windowFormat) : mOpaqueFormat(windowFormat) {
    mBlendFormat =
        windowFormat == SDL_PIXELFORMAT_BGR888 || windowFormat == SDL_PIXELFORMAT_ABGR8888
            ? SDL_PIXELFORMAT_ABGR8888
            : SDL_PIXELFORMAT_ARGB8888;
  }
  ~FramePictures() override {
    dropTextures();
    for (auto& p : mPictures) SDL_FreeSurface(p.surface);
    for (SDL_Surface* p : mPages) SDL_FreeSurface(p);
  }
  FramePictures(const FramePictures&) = delete;
  FramePictures& operator=(const FramePictures&) = delete;

  struct Blit {
    int picture = -1;  // -1: an opaque plain colour
    SDL_Rect src{}, dst{};
    Uint32 rgb = 0;
    // For a GPU renderer: the page (-1: a plain colour) and its texels.
    int page = -1;
    SDL_Rect texels{};
    Uint8 alpha = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  };
  using Frame = std::vector<Blit>;

  // Every quad drawn from now until endFrame() goes into one frame.
  void endFrame() {
    mFrames.push_back(std::move(mCurrent));
    mCurrent.clear();
    mClips.clear();
  }
  const std::vector<Frame>& frames() const { return mFrames; }
  size_t pictures() const { return mPictures.size(); }
  int turned() const { return mTurned; }

  void drawQuad(const platform::display::RenderState& state, const platform::display::Rect& local,
                uint32_t rgb, const platform::display::Texture* texture) override {
    const auto& m = state.world;
    const double alpha = std::clamp(state.alpha, 0.0, 1.0);
    if (alpha <= 0) return;
    if (m.b != 0 || m.c != 0) {
      ++mTurned;
      return;
    }
    const platform::display::Rect out = m.transformRect(local);
    if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.width) ||
        !std::isfinite(out.height))
      return;
    const SDL_Rect whole{static_cast<int>(std::lround(out.x)), static_cast<int>(std::lround(out.y)),
                         static_cast<int>(std::lround(out.right()) - std::lround(out.x)),
                         static_cast<int>(std::lround(out.bottom()) - std::lround(out.y))};
    if (whole.w <= 0 || whole.h <= 0 || whole.w > 4096 || whole.h > 4096) return;
    SDL_Rect seen = whole;
    if (!mClips.empty() && !SDL_IntersectRect(&whole, &mClips.back(), &seen)) return;
    const auto a8 = static_cast<Uint8>(std::lround(alpha * 255));
    const auto blend = state.blend;
    Blit b;
    b.dst = seen;
    b.src = {seen.x - whole.x, seen.y - whole.y, seen.w, seen.h};
    b.rgb = rgb;
    b.alpha = a8;
    b.mode = blend == platform::display::BlendMode::Add        ? SDL_BLENDMODE_ADD
             : blend == platform::display::BlendMode::Multiply ? SDL_BLENDMODE_MUL
             : blend == platform::display::BlendMode::None     ? SDL_BLENDMODE_NONE
                                                               : SDL_BLENDMODE_BLEND;
    if (texture && texture->source() && texture->source()->surface()) {
      const auto& reg = texture->region();
      const double sx = reg.width / whole.w, sy = reg.height / whole.h;
      b.page = pageOf(*texture->source());
      b.texels = {static_cast<int>(std::lround(reg.x + b.src.x * sx)),
                  static_cast<int>(std::lround(reg.y + b.src.y * sy)),
                  std::max(1, static_cast<int>(std::lround(b.src.w * sx))),
                  std::max(1, static_cast<int>(std::lround(b.src.h * sy)))};
    }
    if (!texture && a8 == 255 &&
        (blend == platform::display::BlendMode::Auto ||
         blend == platform::display::BlendMode::Normal)) {
      mCurrent.push_back(b);
      return;
    }
    const SDL_Surface* source =
        texture && texture->source() ? texture->source()->surface() : nullptr;
    if (texture && !source) return;
    Key key{texture ? texture->source()->id() : 0,
            texture ? texture->source()->version() : 0,
            texture ? static_cast<int>(texture->region().x) : 0,
            texture ? static_cast<int>(texture->region().y) : 0,
            texture ? static_cast<int>(texture->region().width) : 0,
            texture ? static_cast<int>(texture->region().height) : 0,
            whole.w,
            whole.h,
            rgb,
            a8,
            static_cast<int>(blend)};
    auto it = mIndex.find(key);
    if (it == mIndex.end()) {
      const int made = prepare(key, source, blend);
      if (made < 0) return;
      it = mIndex.emplace(key, made).first;
    }
    b.picture = it->second;
    mCurrent.push_back(b);
  }

  void pushClip(const platform::display::RenderState& state,
                const platform::display::Rect& local) override {
    const platform::display::Rect out = state.world.transformRect(local);
    SDL_Rect r{static_cast<int>(std::lround(out.x)), static_cast<int>(std::lround(out.y)),
               static_cast<int>(std::lround(out.right()) - std::lround(out.x)),
               static_cast<int>(std::lround(out.bottom()) - std::lround(out.y))};
    if (!mClips.empty() && !SDL_IntersectRect(&mClips.back(), &r, &r)) r = {0, 0, 0, 0};
    mClips.push_back(r);
  }
  void popClip() override {
    if (!mClips.empty()) mClips.pop_back();
  }

  // Whether an opaque picture of the frame covers the whole output: then
  // nothing needs clearing first.
  static bool covered(const Frame& f, const std::vector<bool>& opaque, int w, int h) {
    for (const Blit& b : f)
      if ((b.picture < 0 || opaque[static_cast<size_t>(b.picture)]) && b.dst.x <= 0 &&
          b.dst.y <= 0 && b.dst.x + b.dst.w >= w && b.dst.y + b.dst.h >= h)
        return true;
    return false;
  }
  std::vector<bool> opaqueOnes() const {
    std::vector<bool> out;
    for (const auto& p : mPictures) out.push_back(p.mode == SDL_BLENDMODE_NONE);
    return out;
  }

  // One frame onto a software window's surface.
  void draw(SDL_Surface* out, const Frame& f, bool clear) const {
    if (clear) SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
    for (const Blit& b : f) {
      SDL_Rect dst = b.dst;
      if (b.picture < 0) {
        SDL_FillRect(
            out, &dst,
            SDL_MapRGB(out->format, (b.rgb >> 16) & 0xff, (b.rgb >> 8) & 0xff, b.rgb & 0xff));
        continue;
      }
      SDL_Rect src = b.src;
      SDL_BlitSurface(mPictures[static_cast<size_t>(b.picture)].surface, &src, out, &dst);
    }
  }

  // One frame through a GPU renderer, from textures of the pages made on
  // first use.
  void draw(SDL_Renderer* r, const Frame& f) {
    if (mTextureRenderer != r) {
      dropTextures();
      mTextureRenderer = r;
      for (SDL_Surface* p : mPages) mTextures.push_back(SDL_CreateTextureFromSurface(r, p));
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Blit& b : f) {
      if (b.page < 0) {
        SDL_SetRenderDrawBlendMode(r, b.mode);
        SDL_SetRenderDrawColor(r, (b.rgb >> 16) & 0xff, (b.rgb >> 8) & 0xff, b.rgb & 0xff, b.alpha);
        SDL_RenderFillRect(r, &b.dst);
        continue;
      }
      SDL_Texture* t = mTextures[static_cast<size_t>(b.page)];
      if (!t) continue;
      SDL_SetTextureBlendMode(t, b.mode);
      SDL_SetTextureColorMod(t, (b.rgb >> 16) & 0xff, (b.rgb >> 8) & 0xff, b.rgb & 0xff);
      SDL_SetTextureAlphaMod(t, b.alpha);
      SDL_RenderCopy(r, t, &b.texels, &b.dst);
    }
  }

 private:
  using Key = std::tuple<uint64_t, uint64_t, int, int, int, int, int, int, uint32_t, Uint8, int>;
  struct Picture {
    SDL_Surface* surface = nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  };

  // The picture as it is drawn: its region stretched to the drawn size,
  // tinted and faded into its pixels.
  int prepare(const Key& key, const SDL_Surface* source, platform::display::BlendMode blend) {
    const auto [id, version, rx, ry, rw, rh, w, h, rgb, a8, mode] = key;
    (void)id;
    (void)version;
    (void)mode;
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, mBlendFormat);
    if (!drawn) return -1;
    bool opaque = false;
    if (source) {
      if (rx < 0 || ry < 0 || rw <= 0 || rh <= 0 || rx + rw > source->w || ry + rh > source->h) {
        SDL_FreeSurface(drawn);
        return -1;
      }
      auto* first = static_cast<uint8_t*>(source->pixels) + ry * source->pitch + rx * 4;
      SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(first, rw, rh, 32, source->pitch,
                                                             source->format->format);
      SDL_Surface* texels = view ? SDL_ConvertSurfaceFormat(view, mBlendFormat, 0) : nullptr;
      SDL_FreeSurface(view);
      if (!texels) {
        SDL_FreeSurface(drawn);
        return -1;
      }
      SDL_SetSurfaceBlendMode(texels, SDL_BLENDMODE_NONE);  // the pixels as they are, alpha too
      if (rw == w && rh == h)
        SDL_BlitSurface(texels, nullptr, drawn, nullptr);
      else
        SDL_SoftStretchLinear(texels, nullptr, drawn, nullptr);
      SDL_FreeSurface(texels);
      opaque = platform::render::SdlRenderer::opaque(*source, SDL_Rect{rx, ry, rw, rh});
    } else {
      SDL_FillRect(drawn, nullptr, SDL_MapRGBA(drawn->format, 255, 255, 255, 255));
      opaque = true;
    }
    tint(*drawn, rgb, a8);
    Picture p;
    const bool plain = blend == platform::display::BlendMode::Auto ||
                       blend == platform::display::BlendMode::Normal;
    if (plain && opaque && a8 == 255) {
      p.mode = SDL_BLENDMODE_NONE;
      p.surface = SDL_ConvertSurfaceFormat(drawn, mOpaqueFormat, 0);
      SDL_FreeSurface(drawn);
      if (!p.surface) return -1;
    } else {
      p.mode = blend == platform::display::BlendMode::Add        ? SDL_BLENDMODE_ADD
               : blend == platform::display::BlendMode::Multiply ? SDL_BLENDMODE_MUL
                                                                 : SDL_BLENDMODE_BLEND;
      p.surface = drawn;
      if (p.mode == SDL_BLENDMODE_BLEND) SDL_SetSurfaceRLE(p.surface, 1);
    }
    SDL_SetSurfaceBlendMode(p.surface, p.mode);
    mPictures.push_back(p);
    return static_cast<int>(mPictures.size()) - 1;
  }

  static void tint(SDL_Surface& s, uint32_t rgb, uint32_t alpha) {
    if (rgb == 0xffffff && alpha == 255) return;
    const uint32_t tr = (rgb >> 16) & 0xff, tg = (rgb >> 8) & 0xff, tb = rgb & 0xff;
    const SDL_PixelFormat& f = *s.format;
    auto* base = static_cast<uint8_t*>(s.pixels);
    for (int y = 0; y < s.h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(base + y * s.pitch);
      for (int x = 0; x < s.w; ++x) {
        const Uint32 p = row[x];
        const uint32_t r = ((p & f.Rmask) >> f.Rshift) * tr / 255;
        const uint32_t g = ((p & f.Gmask) >> f.Gshift) * tg / 255;
        const uint32_t b = ((p & f.Bmask) >> f.Bshift) * tb / 255;
        const uint32_t a = ((p & f.Amask) >> f.Ashift) * alpha / 255;
        row[x] = (a << f.Ashift) | (r << f.Rshift) | (g << f.Gshift) | (b << f.Bshift);
      }
    }
  }

  int pageOf(const platform::display::TextureSource& source) {
    const std::pair<uint64_t, uint64_t> key{source.id(), source.version()};
    if (auto it = mPageIndex.find(key); it != mPageIndex.end()) return it->second;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(source.surface(), mBlendFormat, 0);
    if (!copy) return -1;
    mPages.push_back(copy);
    const int i = static_cast<int>(mPages.size()) - 1;
    mPageIndex.emplace(key, i);
    return i;
  }

  void dropTextures() {
    for (SDL_Texture* t : mTextures)
      if (t) SDL_DestroyTexture(t);
    mTextures.clear();
    mTextureRenderer = nullptr;
  }

  Uint32 mOpaqueFormat, mBlendFormat;
  std::map<Key, int> mIndex;
  std::vector<Picture> mPictures;
  std::map<std::pair<uint64_t, uint64_t>, int> mPageIndex;
  std::vector<SDL_Surface*> mPages;
  std::vector<Frame> mFrames;
  Frame mCurrent;
  std::vector<SDL_Rect> mClips;
  int mTurned = 0;
  SDL_Renderer* mTextureRenderer = nullptr;
  std::vector<SDL_Texture*> mTextures;
};

}  // namespace bare
