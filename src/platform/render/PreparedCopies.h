#pragma once
// Pictures that the software renderer blends, or draws otherwise than they
// are (at another size, mirrored, tinted or faded), kept as they are drawn
// in surfaces of their own, run-length encoded. SDL's software blitter
// scales with a temporary surface and a filtered stretch on every copy,
// tints through its slowest, pixel by pixel path, and blends every pixel of
// a picture, the transparent ones included; an encoded surface skips the
// transparent runs and copies the opaque ones. A city panned under the same
// buildings, scaled pictures and coloured labels frame after frame pays the
// preparation once each, and a blend a fifth as dear.
//
// A copy is made the second time its key is asked for (in the same frame or
// the next), so a picture whose size or colour is animated never makes one.
// Copies unused for a while are dropped, and all of them together stay
// within a budget of pixels, the least recently used going first.
#include <SDL.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

namespace platform::render {

class PreparedCopies {
 public:
  struct Key {
    uint64_t source = 0;  // the picture's source and its version
    uint64_t version = 0;
    int x = 0, y = 0, w = 0, h = 0;  // the texels drawn
    int outW = 0, outH = 0;          // the size they are drawn at
    bool flipX = false, flipY = false, smooth = true;
    uint32_t rgb = 0xffffff;  // the tint, multiplied into the colours
    uint8_t alpha = 255;      // the opacity, multiplied into the alpha
    auto operator<=>(const Key&) const = default;
  };

  // Frames a copy is kept without use, and the budget of all copies.
  static constexpr int kKeepFrames = 60;
  explicit PreparedCopies(size_t budgetPixels = size_t{4} << 20) : mBudget(budgetPixels) {}
  ~PreparedCopies() { clear(); }
  PreparedCopies(const PreparedCopies&) = delete;
  PreparedCopies& operator=(const PreparedCopies&) = delete;

  // The copy for the key, made by make when it is worth making (make may
  // fail: null); null when it is not worth making (yet) or cannot be.
  // make is called only then, so the pixels need not be at hand before.
  SDL_Surface* find(const Key& key, const std::function<SDL_Surface*(const Key&)>& make, int frame);
  // The same, made from the source's pixels in the given 32-bit format.
  SDL_Surface* find(const Key& key, const SDL_Surface& source, Uint32 format, int frame) {
    return find(
        key, [&](const Key& k) { return make(k, source, format); }, frame);
  }
  // A copy for the key from the source's pixels (any 32-bit format) in the
  // given one; null when the key's texels are not in the source.
  static SDL_Surface* make(const Key& key, const SDL_Surface& source, Uint32 format);
  // Drops what has not been used lately and keeps the budget.
  void endFrame(int frame);
  void clear();

  size_t pixels() const { return mPixels; }
  size_t copies() const;

 private:
  struct Entry {
    SDL_Surface* surface = nullptr;
    int lastUsed = 0;
  };
  void drop(std::map<Key, Entry>::iterator it);

  std::map<Key, Entry> mEntries;
  size_t mBudget;
  size_t mPixels = 0;
};

}  // namespace platform::render
