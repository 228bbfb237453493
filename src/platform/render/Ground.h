#pragma once
// The part of a frame's ground (its background colour) that no opaque
// picture has covered yet. The software renderer fills the ground only
// where it still shows when something first blends over it: the city's map
// tiles cover the whole output, and filling under them doubled the frame's
// writes.
#include <SDL.h>

#include <vector>

namespace platform::render {

class Ground {
 public:
  // A new frame's ground: the area, nothing covered.
  void reset(const SDL_Rect& area);
  // The rectangle is drawn opaque: the ground under it never shows. False
  // when the covers grow too many to track: the ground is left whole, and
  // must be filled before the rectangle is drawn.
  bool cover(const SDL_Rect& r);
  // What still shows, as disjoint rectangles; the ground is then settled.
  std::vector<SDL_Rect> take();
  bool settled() const { return mParts.empty(); }

 private:
  std::vector<SDL_Rect> mParts;
  std::vector<SDL_Rect> mSpare;  // the next parts, while a cover cuts them
  // Past this many pieces a cover is not worth tracking.
  static constexpr size_t kMaxParts = 64;
};

}  // namespace platform::render
