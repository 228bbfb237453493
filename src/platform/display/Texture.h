#pragma once
// Pixels in memory (a TextureSource) and rectangular regions of them
// (Texture). The renderer uploads a source to the GPU on first use and
// again whenever its version changes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"

struct SDL_Surface;

namespace platform::display {

class TextureSource {
 public:
  // Takes ownership of the surface; it is converted to 32-bit RGBA.
  explicit TextureSource(SDL_Surface* surface);
  ~TextureSource();
  TextureSource(const TextureSource&) = delete;
  TextureSource& operator=(const TextureSource&) = delete;

  // Decodes an image by its content (PNG and the other formats SDL_image
  // knows), whatever the file name says. Null when the bytes are no picture.
  static std::shared_ptr<TextureSource> decode(const void* data, size_t size);
  static std::shared_ptr<TextureSource> solid(int width, int height, uint32_t argb);

  int width() const { return mWidth; }
  int height() const { return mHeight; }
  SDL_Surface* surface() const { return mSurface; }
  uint64_t id() const { return mId; }
  uint64_t version() const { return mVersion; }
  // Call after changing the surface's pixels.
  void touch() {
    ++mVersion;
    mChanges.clear();
    mChangesFrom = mVersion;
  }
  // Call after changing only these pixels: the renderer then uploads only them.
  struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  void touch(const PixelRect& changed);
  // The rectangles changed after the given version, in order; false when
  // that is not known (the whole surface may have changed).
  bool changesSince(uint64_t version, std::vector<PixelRect>& out) const;
  bool smoothing = true;

 private:
  SDL_Surface* mSurface;
  int mWidth, mHeight;
  uint64_t mId;
  uint64_t mVersion = 1;
  // The rectangles of the versions after mChangesFrom, a bounded number.
  std::vector<PixelRect> mChanges;
  uint64_t mChangesFrom = 1;
  static constexpr size_t kMaxChanges = 512;
};

class Texture {
 public:
  Texture(std::shared_ptr<TextureSource> source, Rect region, std::optional<Rect> frame = {});
  static std::shared_ptr<Texture> fromSource(std::shared_ptr<TextureSource> source);
  // A region of this texture; the region is in this texture's pixels.
  static std::shared_ptr<Texture> subTexture(const std::shared_ptr<Texture>& parent, Rect region,
                                             std::optional<Rect> frame = {});

  const std::shared_ptr<TextureSource>& source() const { return mSource; }
  // The pixels of the source this texture shows.
  const Rect& region() const { return mRegion; }
  // Where the region sits in the untrimmed picture (x, y are the negative
  // offsets of trimmed atlas regions); empty when the region is the picture.
  const std::optional<Rect>& frame() const { return mFrame; }
  double width() const { return mFrame ? mFrame->width : mRegion.width; }
  double height() const { return mFrame ? mFrame->height : mRegion.height; }

 private:
  std::shared_ptr<TextureSource> mSource;
  Rect mRegion;
  std::optional<Rect> mFrame;
};

}  // namespace platform::display
