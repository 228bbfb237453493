#include "platform/display/FrameDamage.h"

#include <algorithm>
#include <cmath>

namespace platform::display {

namespace {

double area(const Rect& r) { return r.empty() ? 0 : r.width * r.height; }

// Whole pixels around the rectangle, one more on each side, inside the output.
Rect toPixels(const Rect& r, double w, double h) {
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
      !std::isfinite(r.height))
    return {0, 0, w, h};
  const double l = std::max(0.0, std::floor(r.x) - 1), t = std::max(0.0, std::floor(r.y) - 1);
  const double rt = std::min(w, std::ceil(r.right()) + 1),
               b = std::min(h, std::ceil(r.bottom()) + 1);
  if (rt <= l || b <= t) return {};
  return {l, t, rt - l, b - t};
}

// Merges the pair whose union adds the least area until few enough remain;
// overlapping rectangles are always merged, so no pixel is drawn twice.
void merge(std::vector<Rect>& rects, size_t maxAreas) {
  for (;;) {
    size_t bi = 0, bj = 0;
    double best = 0;
    bool found = false, overlap = false;
    for (size_t i = 0; i < rects.size() && !overlap; ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const Rect& a = rects[i];
        const Rect& b = rects[j];
        const bool touches =
            a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
        const double growth = area(a.united(b)) - area(a) - area(b);
        if (touches || !found || growth < best) {
          found = true;
          best = growth;
          bi = i;
          bj = j;
          if (touches) {
            overlap = true;
            break;
          }
        }
      }
    }
    if (!found || (!overlap && rects.size() <= maxAreas)) return;
    rects[bi] = rects[bi].united(rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

}  // namespace

std::vector<Rect> frameDamage(const FrameRecord& before, const FrameRecord& after,
                              double outputWidth, double outputHeight, size_t maxAreas) {
  // Many small changes (a pan moves everything) are one area: merging them
  // pair by pair would cost more than drawing.
  constexpr size_t kMergeLimit = 32;
  std::vector<Rect> rects;
  Rect all;
  // Once there are that many and they reach the whole output, the answer is
  // the whole output whatever else differs: the rest is not looked at.
  bool whole = false;
  auto add = [&](const Rect& r) {
    if (r.empty() && std::isfinite(r.width) && std::isfinite(r.height)) return;
    const Rect px = toPixels(r, outputWidth, outputHeight);
    if (px.empty()) return;
    rects.push_back(px);
    all = all.united(px);
    whole = rects.size() > kMergeLimit && all.x <= 0 && all.y <= 0 && all.right() >= outputWidth &&
            all.bottom() >= outputHeight;
  };
  const size_t n = before.size(), m = after.size();
  // Commands equal at both ends put the same pixels; in between, commands
  // compared place by place when both lists kept their length, else all of
  // them on both sides. A pixel outside every differing command's reach is
  // drawn by equal commands in the same order in both frames.
  size_t head = 0;
  while (head < n && head < m && before.same(head, after, head)) ++head;
  size_t tail = 0;
  while (tail < n - head && tail < m - head && before.same(n - 1 - tail, after, m - 1 - tail))
    ++tail;
  if (n == m) {
    for (size_t i = head; i + tail < n && !whole; ++i) {
      if (before.same(i, after, i)) continue;
      add(before.reach(i));
      add(after.reach(i));
    }
  } else {
    for (size_t i = head; i + tail < n && !whole; ++i) add(before.reach(i));
    for (size_t i = head; i + tail < m && !whole; ++i) add(after.reach(i));
  }
  if (rects.size() > kMergeLimit) rects.assign(1, all);
  merge(rects, std::max<size_t>(1, maxAreas));
  return rects;
}

}  // namespace platform::display
