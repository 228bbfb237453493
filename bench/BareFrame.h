#pragma once
// The pictures of one frame of the display tree, taken down once and then
// blitted by hand as a plain SDL program would: each picture converted once
// to the window's pixel format, copied without blending where it is opaque
// and blended where it is not, straight onto the window's surface.
// (Run-length encoding, SDL's way to blit transparent pictures fast, is
// undone by every scaled blit and change of mode: slower here.) The
// fair baseline of a frame that draws the same pictures at the same places.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/display/RenderSink.h"
#include "platform/display/Texture.h"
#include "platform/render/SdlRenderer.h"

namespace bare {

class FrameBlits final : public platform::display::RenderSink {
 public:
  explicit FrameBlits(Uint32 format) : mFormat(format) {}
  ~FrameBlits() override {
    for (auto& [id, s] : mSurfaces) SDL_FreeSurface(s);
  }
  FrameBlits(const FrameBlits&) = delete;
  FrameBlits& operator=(const FrameBlits&) = delete;

  struct Blit {
    SDL_Surface* picture = nullptr;  // null: a plain colour
    SDL_Rect src{}, dst{};
    Uint32 colour = 0;
    Uint8 alpha = 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  };

  void drawQuad(const platform::display::RenderState& state, const platform::display::Rect& local,
                uint32_t rgb, const platform::display::Texture* texture) override {
    const auto& m = state.world;
    if (m.b != 0 || m.c != 0 || state.alpha <= 0) return;  // the city draws none turned
    const platform::display::Rect out = m.transformRect(local);
    Blit b;
    b.dst = {static_cast<int>(std::lround(out.x)), static_cast<int>(std::lround(out.y)),
             static_cast<int>(std::lround(out.right()) - std::lround(out.x)),
             static_cast<int>(std::lround(out.bottom()) - std::lround(out.y))};
    if (b.dst.w <= 0 || b.dst.h <= 0) return;
    b.alpha = static_cast<Uint8>(std::lround(std::min(1.0, state.alpha) * 255));
    if (!texture) {
      b.colour = rgb;
      b.mode = b.alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
      mBlits.push_back(b);
      return;
    }
    const auto& src = texture->source();
    SDL_Surface* surface = src ? src->surface() : nullptr;
    if (!surface) return;
    auto& converted = mSurfaces[src->id()];
    // A picture with an alpha channel keeps it, so that its blended blits do
    // the blending the client does; an opaque one is copied in the window's
    // format.
    if (!converted)
      converted = SDL_ConvertSurfaceFormat(
          surface,
          SDL_ISPIXELFORMAT_ALPHA(surface->format->format) ? SDL_PIXELFORMAT_ARGB8888 : mFormat, 0);
    if (!converted) return;
    const auto& reg = texture->region();
    b.picture = converted;
    b.mode = b.alpha == 255 && platform::render::SdlRenderer::opaque(*surface, regionOf(*texture))
                 ? SDL_BLENDMODE_NONE
                 : SDL_BLENDMODE_BLEND;
    b.src = {static_cast<int>(reg.x), static_cast<int>(reg.y), static_cast<int>(reg.width),
             static_cast<int>(reg.height)};
    mBlits.push_back(b);
  }

  std::vector<Blit>& blits() { return mBlits; }

  // Draws every picture onto the surface, those that moved shifted by dx.
  static void draw(SDL_Surface* out, const std::vector<Blit>& blits, const std::vector<bool>& moves,
                   int dx) {
    for (size_t i = 0; i < blits.size(); ++i) {
      const Blit& b = blits[i];
      SDL_Rect dst = b.dst;
      if (moves[i]) dst.x += dx;
      if (!b.picture) {
        SDL_FillRect(out, &dst,
                     SDL_MapRGB(out->format, (b.colour >> 16) & 0xff, (b.colour >> 8) & 0xff,
                                b.colour & 0xff));
        continue;
      }
      SDL_SetSurfaceBlendMode(b.picture, b.mode);
      SDL_SetSurfaceAlphaMod(b.picture, b.alpha);
      SDL_Rect src = b.src;
      if (src.w == dst.w && src.h == dst.h)
        SDL_BlitSurface(b.picture, &src, out, &dst);
      else
        SDL_BlitScaled(b.picture, &src, out, &dst);
    }
  }

 private:
  static SDL_Rect regionOf(const platform::display::Texture& t) {
    const auto& r = t.region();
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
            static_cast<int>(r.height)};
  }
  Uint32 mFormat;
  std::map<uint64_t, SDL_Surface*> mSurfaces;
  std::vector<Blit> mBlits;
};

}  // namespace bare
