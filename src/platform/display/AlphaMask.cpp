/*
 * Copies a picture's pixels into an array of its own, so points can be tested without going back
 * to the surface. decode turns bytes into a texture for fromTexture, which lays the region out in
 * its untrimmed frame; pixelAt then reads that copy alone.
 */
#include "platform/display/AlphaMask.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/display/Texture.h"
#include "platform/runtime/Trace.h"

namespace platform::display {

AlphaMask::AlphaMask(int width, int height, std::vector<uint32_t> argb)
    : mWidth(width), mHeight(height), mPixels(std::move(argb)) {
  // A size that does not match the pixels leaves an empty mask, where pixelAt answers 0 everywhere
  // instead of indexing past the end.
  if (mWidth < 0 || mHeight < 0 || mPixels.size() != static_cast<size_t>(mWidth) * mHeight)
    mWidth = mHeight = 0, mPixels.clear();
}

std::shared_ptr<AlphaMask> AlphaMask::fromTexture(const Texture& texture) {
  SDL_Surface* s = texture.source()->surface();
  const Rect& r = texture.region();
  const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
  const int rw = static_cast<int>(r.width), rh = static_cast<int>(r.height);
  if (rw <= 0 || rh <= 0 || x0 < 0 || y0 < 0 || x0 + rw > s->w || y0 + rh > s->h) return nullptr;
  // A trimmed region sits inside its untrimmed frame, as the image draws it.
  int ox = 0, oy = 0, w = rw, h = rh;
  if (const auto& f = texture.frame()) {
    ox = static_cast<int>(-f->x);
    oy = static_cast<int>(-f->y);
    // Widened where the region would stick out, so the writes to px stay in range: frame x -3,
    // width 10.5 and a region 6 wide give ox 3 and w = max(11, 9) = 11.
    w = std::max(static_cast<int>(std::ceil(f->width)), ox + rw);
    h = std::max(static_cast<int>(std::ceil(f->height)), oy + rh);
    if (ox < 0 || oy < 0 || w > 8192 || h > 8192) return nullptr;
  }
  std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < rh; ++y) {
    // Rows lie pitch bytes apart, which can be more than s->w * 4 because SDL may pad them.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + (y0 + y) * s->pitch + x0 * 4;
    for (int x = 0; x < rw; ++x) {
      const uint8_t* p = row + x * 4;  // RGBA32 bytes: r g b a
      px[static_cast<size_t>(oy + y) * w + ox + x] =
          (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
  }
  return std::make_shared<AlphaMask>(w, h, std::move(px));
}

std::shared_ptr<AlphaMask> AlphaMask::decode(const void* data, size_t size) {
  auto source = TextureSource::decode(data, size);
  if (!source) {
    runtime::trace("hit mask: the bytes are no picture");
    return nullptr;
  }
  return fromTexture(*Texture::fromSource(source));
}

uint32_t AlphaMask::pixelAt(double x, double y) const {
  if (!(x >= 0 && y >= 0 && x < mWidth && y < mHeight)) return 0;  // NaN reads 0 too
  return mPixels[static_cast<size_t>(y) * mWidth + static_cast<size_t>(x)];
}

}  // namespace platform::display
