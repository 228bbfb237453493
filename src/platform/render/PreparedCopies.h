#pragma once
// Pictures that the software renderer draws otherwise than they are (at
// another size, mirrored or tinted), kept as they are drawn. SDL's software
// blitter scales with a temporary surface and a filtered stretch on every
// copy, and tints through its slowest, pixel by pixel path: four to six
// times the cost of a plain copy. A city panned under the same scaled
// pictures and coloured labels frame after frame pays that once each.
//
// A copy is made the second time its key is asked for (in the same frame or
// the next), so a picture whose size or colour is animated never makes one.
// Copies unused for a while are dropped, and all of them together stay
// within a budget of pixels, the least recently used going first.
#include <SDL.h>

#include <compare>
#include <cstddef>
#include <cstdint>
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
    auto operator<=>(const Key&) const = default;
  };

  // Frames a copy is kept without use, and the budget of all copies.
  static constexpr int kKeepFrames = 60;
  explicit PreparedCopies(size_t budgetPixels = size_t{4} << 20) : mBudget(budgetPixels) {}
  ~PreparedCopies() { clear(); }
  PreparedCopies(const PreparedCopies&) = delete;
  PreparedCopies& operator=(const PreparedCopies&) = delete;

  // The copy for the key, in the given 32-bit format, made from the
  // source's pixels; null when it is not worth making (yet) or cannot be.
  SDL_Texture* find(SDL_Renderer* renderer, const Key& key, const SDL_Surface& source,
                    Uint32 format, int frame);
  // Drops what has not been used lately and keeps the budget.
  void endFrame(int frame);
  void clear();

  size_t pixels() const { return mPixels; }
  size_t copies() const;

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int lastUsed = 0;
  };
  SDL_Texture* make(SDL_Renderer* renderer, const Key& key, const SDL_Surface& source,
                    Uint32 format);
  void drop(std::map<Key, Entry>::iterator it);

  std::map<Key, Entry> mEntries;
  size_t mBudget;
  size_t mPixels = 0;
};

}  // namespace platform::render
