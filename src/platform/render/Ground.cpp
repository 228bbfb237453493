#include "platform/render/Ground.h"

#include <algorithm>
#include <utility>

namespace platform::render {

void Ground::reset(const SDL_Rect& area) {
  mParts.clear();
  if (!SDL_RectEmpty(&area)) mParts.push_back(area);
}

bool Ground::cover(const SDL_Rect& r) {
  if (mParts.empty() || SDL_RectEmpty(&r)) return true;
  // Built in a buffer kept between covers: a frame covers once per opaque
  // picture, and a list made anew each time cost more than the cover.
  std::vector<SDL_Rect>& left = mSpare;
  left.clear();
  for (const SDL_Rect& p : mParts) {
    SDL_Rect cut;
    if (!SDL_IntersectRect(&p, &r, &cut)) {
      left.push_back(p);
      continue;
    }
    // The band above the cut, the band below, and the two sides between.
    auto keep = [&left](int x, int y, int w, int h) {
      if (w > 0 && h > 0) left.push_back({x, y, w, h});
    };
    keep(p.x, p.y, p.w, cut.y - p.y);
    keep(p.x, cut.y + cut.h, p.w, p.y + p.h - (cut.y + cut.h));
    keep(p.x, cut.y, cut.x - p.x, cut.h);
    keep(cut.x + cut.w, cut.y, p.x + p.w - (cut.x + cut.w), cut.h);
  }
  if (left.size() > kMaxParts) return false;
  mParts.swap(left);
  return true;
}

std::vector<SDL_Rect> Ground::take() {
  std::vector<SDL_Rect> out(mParts);
  mParts.clear();
  return out;
}

}  // namespace platform::render
