/*
 * Gives each filter its identity and cuts a texture's region out of the source surface into packed
 * rows, which the subclass turns into an image in filterPixels.
 */
#include "platform/display/filters/Filter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/Texture.h"

namespace platform::display {
namespace {
uint64_t nextFilterId() {
  // Starts at 1 because an unused FilterCache holds id 0 and must not match a filter.
  static uint64_t next = 1;
  return next++;
}
}  // namespace

Filter::Filter() : mId(nextFilterId()) {}

bool Filter::filterColor(uint32_t&, double&) const { return false; }

BakedImage Filter::bake(const Texture& texture) const {
  ++mBakes;
  SDL_Surface* s = texture.source()->surface();
  const Rect& reg = texture.region();
  // Rounds outwards, then clamps to the surface: a region from 10.4 to 15.4 takes pixels 10 to 15,
  // six wide.
  const int x0 = std::clamp(static_cast<int>(std::floor(reg.x)), 0, s->w);
  const int y0 = std::clamp(static_cast<int>(std::floor(reg.y)), 0, s->h);
  const int w = std::clamp(static_cast<int>(std::ceil(reg.right())), x0, s->w) - x0;
  const int h = std::clamp(static_cast<int>(std::ceil(reg.bottom())), y0, s->h) - y0;
  if (w <= 0 || h <= 0) return {};
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    std::copy_n(static_cast<const uint8_t*>(s->pixels) + (y0 + y) * s->pitch + x0 * 4, w * 4,
                pixels.data() + static_cast<size_t>(y) * w * 4);
  BakedImage b = filterPixels(pixels.data(), w, h);
  // The copy must scale the same way as its original.
  if (b.texture) b.texture->source()->smoothing = texture.source()->smoothing;
  return b;
}

}  // namespace platform::display
