#pragma once
// A filter on a display object. Its result for a texture region is baked on
// the CPU into a copy (FilterCache keeps it), made again only when the
// filter or the texture changes, never per frame. Set on a container, a
// filter applies to each object drawn inside it; a filter set lower down
// takes its place there.
#include <cstdint>
#include <memory>

namespace platform::display {

class Texture;

// A filtered copy of a texture region, placed relative to the region's origin
// (a glow reaches out beyond the picture).
struct BakedImage {
  std::shared_ptr<Texture> texture;
  double offsetX = 0, offsetY = 0;
};

class Filter {
 public:
  Filter();
  virtual ~Filter() = default;
  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;

  // Unique among filters made in this run, and bumped on every change.
  uint64_t id() const { return mId; }
  uint64_t version() const { return mVersion; }

  // Bakes the filtered copy of the texture's region; counted in bakes().
  BakedImage bake(const Texture& texture) const;
  size_t bakes() const { return mBakes; }

  // What a plain colour (a quad, a glyph's tint) becomes under the filter;
  // false when the filter works on pixels only (a glow): a quad then draws
  // plainly, and a text is composed into one picture that is baked.
  virtual bool filterColor(uint32_t& rgb, double& alpha) const;

 protected:
  // Call after any change of the filter's parameters.
  void changed() { ++mVersion; }
  // Pixels of the region in straight RGBA32, w x h, to be filtered in place
  // or replaced; the result is what bake hands out.
  virtual BakedImage filterPixels(const uint8_t* rgba, int w, int h) const = 0;

 private:
  uint64_t mId;
  uint64_t mVersion = 1;
  mutable size_t mBakes = 0;
};

using FilterPtr = std::shared_ptr<Filter>;

}  // namespace platform::display
