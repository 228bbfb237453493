/*
 * Works out the size and place of equal items in a line, purely from the arguments, the direction
 * and the gap. Each public method first turns view and item into main and cross lengths, so that
 * one set of formulas serves both directions.
 */
#include "platform/ui/LinearLayout.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
// Three items of 20 with a gap of 5 take 3 * 20 + 2 * 5 = 70. Zero is handled apart because count
// - 1 would wrap round.
double lengthOf(size_t count, double item, double gap) {
  return count == 0 ? 0 : static_cast<double>(count) * item + static_cast<double>(count - 1) * gap;
}
}  // namespace

double LinearLayout::mainOffset(const Axes& a, size_t count) const {
  double used = a.padMainStart + a.padMainEnd + lengthOf(count, a.itemMain, gap);
  return alignOffset(a.mainAlign, a.viewMain - used);
}

Size LinearLayout::contentSize(size_t count, Size view, Size item) const {
  Axes a = frame(view, item);
  double main = a.padMainStart + a.padMainEnd + lengthOf(count, a.itemMain, gap);
  double cross =
      a.crossAlign == Align::Justify ? a.viewCross : a.padCrossStart + a.padCrossEnd + a.itemCross;
  return a.size(main, cross);
}

std::pair<size_t, size_t> LinearLayout::visibleRange(size_t count, const display::Rect& area,
                                                     Size view, Size item) const {
  Axes a = frame(view, item);
  double step = a.itemMain + gap;
  // No step forward means nothing to divide by, so all items count as visible.
  if (step <= 0) return {0, count};
  double base = a.padMainStart + mainOffset(a, count);
  // With a step of 25, base 0 and an area from 30 to 90, this gives 1 and 4: items 1 to 3, the end
  // being exclusive.
  double from = std::floor((a.areaStart(area) - base) / step);
  double to = std::ceil((a.areaStart(area) + a.areaLength(area) - base) / step);
  auto clampIndex = [count](double v) {
    // Clamped while still a double, since a negative value must not reach the cast.
    return static_cast<size_t>(std::clamp(v, 0.0, static_cast<double>(count)));
  };
  return {clampIndex(from), clampIndex(to)};
}

display::Rect LinearLayout::itemRect(size_t index, size_t count, Size view, Size item) const {
  Axes a = frame(view, item);
  double main =
      a.padMainStart + mainOffset(a, count) + static_cast<double>(index) * (a.itemMain + gap);
  double room = a.viewCross - a.padCrossStart - a.padCrossEnd;
  if (a.crossAlign == Align::Justify)
    return a.rect(main, a.padCrossStart, a.itemMain, std::max(0.0, room));
  double cross = a.padCrossStart + alignOffset(a.crossAlign, room - a.itemCross);
  return a.rect(main, cross, a.itemMain, a.itemCross);
}

}  // namespace platform::ui
