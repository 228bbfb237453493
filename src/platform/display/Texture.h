#pragma once
// Pixels in memory (a TextureSource) and rectangular regions of them
// (Texture). The renderer uploads a source to the GPU on first use and
// again whenever its version changes.
//
// A packaged picture is kept as its file's bytes and decoded when its
// pixels are first asked for (most pages of a pack are never drawn in a
// session); once the renderer holds a copy of them it may let the decoded
// pixels go, and they are decoded again only if asked for again.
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
  // The same picture, its pixels decoded on first use. Its size comes from
  // the PNG header; bytes of other formats are decoded at once. Null when
  // the bytes are no picture (a PNG whose header is sound but whose pixels
  // cannot be decoded is traced at first use and shows transparent).
  static std::shared_ptr<TextureSource> decodeOnUse(std::string bytes);
  static std::shared_ptr<TextureSource> solid(int width, int height, uint32_t argb);

  int width() const { return mWidth; }
  int height() const { return mHeight; }
  // The pixels, decoded now if they are not yet (or no longer) in memory.
  SDL_Surface* surface() const;
  // Whether the pixels are in memory.
  bool decoded() const { return mSurface != nullptr; }
  // Lets the decoded pixels go when they can be decoded again (the bytes
  // are kept and the pixels were not changed); true when they went. The
  // pointer surface() gave is invalid then.
  bool releasePixels();
  uint64_t id() const { return mId; }
  uint64_t version() const { return mVersion; }
  // Call after changing the surface's pixels.
  void touch() {
    ++mVersion;
    mChanges.clear();
    mChangesFrom = mVersion;
    forgetBytes();  // the pixels are no longer the file's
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
  TextureSource(std::string bytes, int width, int height);
  void decodeBytes() const;
  void forgetBytes() { std::string().swap(mBytes); }

  mutable SDL_Surface* mSurface = nullptr;
  // The picture's file, while its pixels can be decoded from it again.
  // Empty for pixels made in memory.
  std::string mBytes;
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
