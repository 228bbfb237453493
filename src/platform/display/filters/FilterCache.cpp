#include "platform/display/filters/FilterCache.h"

#include "platform/display/Texture.h"

namespace platform::display {

const BakedImage* FilterCache::get(const Filter& filter, const Texture& texture) {
  const auto& src = *texture.source();
  const bool fresh = mFilterId == filter.id() && mFilterVersion == filter.version() &&
                     mSourceId == src.id() && mSourceVersion == src.version() &&
                     mRegion == texture.region();
  if (!fresh) {
    mBaked = filter.bake(texture);
    mFilterId = filter.id();
    mFilterVersion = filter.version();
    mSourceId = src.id();
    mSourceVersion = src.version();
    mRegion = texture.region();
  }
  return mBaked.texture ? &mBaked : nullptr;
}

}  // namespace platform::display
