#include "platform/display/filters/FilterCache.h"

#include <SDL.h>

#include <cstring>

#include "platform/display/Texture.h"

namespace platform::display {

const BakedImage* FilterCache::get(const Filter& filter, const Texture& texture) {
  const auto& src = *texture.source();
  const bool fresh = mFilterId == filter.id() && mFilterVersion == filter.version() &&
                     mSourceId == src.id() && mSourceVersion == src.version() &&
                     mRegion == texture.region();
  if (!fresh) {
    BakedImage baked = filter.bake(texture);
    if (!reuse(baked)) mBaked = std::move(baked);
    mFilterId = filter.id();
    mFilterVersion = filter.version();
    mSourceId = src.id();
    mSourceVersion = src.version();
    mRegion = texture.region();
  }
  return mBaked.texture ? &mBaked : nullptr;
}

bool FilterCache::reuse(const BakedImage& baked) {
  // A filter that changes every frame (a tween) writes into the copy it
  // baked before, so the renderer updates one texture instead of gaining a
  // new one per frame.
  if (!mBaked.texture || !baked.texture) return false;
  SDL_Surface* to = mBaked.texture->source()->surface();
  const SDL_Surface* from = baked.texture->source()->surface();
  if (to->w != from->w || to->h != from->h || to->pitch != from->pitch) return false;
  std::memcpy(to->pixels, from->pixels, static_cast<size_t>(from->pitch) * from->h);
  mBaked.texture->source()->touch();
  mBaked.offsetX = baked.offsetX;
  mBaked.offsetY = baked.offsetY;
  return true;
}

}  // namespace platform::display
