#pragma once
// The baked copy an object draws under a filter, kept until the filter
// changes (its id or version) or the texture does (its source, the source's
// pixels, or the region).
#include <cstdint>

#include "platform/display/Geometry.h"
#include "platform/display/filters/Filter.h"

namespace platform::display {

class FilterCache {
 public:
  // Null when the filter gives nothing for the texture (an empty region).
  const BakedImage* get(const Filter& filter, const Texture& texture);
  // Lets the baked copy go (the object draws without a filter now).
  void clear() { *this = FilterCache(); }
  bool holds() const { return mBaked.texture != nullptr; }

 private:
  // Copies a new bake of the same size into the held copy.
  bool reuse(const BakedImage& baked);

  uint64_t mFilterId = 0, mFilterVersion = 0;
  uint64_t mSourceId = 0, mSourceVersion = 0;
  Rect mRegion;
  BakedImage mBaked;
};

}  // namespace platform::display
