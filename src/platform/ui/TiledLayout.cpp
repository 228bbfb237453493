/*
 * Places equal tiles by working out a grid from the count, the view and the tile size, in terms of
 * a main (scrolling) and a cross axis, so rows and columns share the arithmetic. The public
 * methods build that grid anew on each call and read their answer from it, so a changed gap or
 * padding counts from the next call. An index splits into its line (index / perLine) and its slot
 * (index % perLine).
 */
#include "platform/ui/TiledLayout.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

struct TiledLayout::Grid {
  Axes a;
  double mainGap, crossGap;
  size_t perLine, lines;
  double mainStart, crossStart;  // of the first tile
};

TiledLayout::Grid TiledLayout::grid(size_t count, Size view, Size item) const {
  bool rows = mDirection == Direction::Rows;
  Grid g{axes(rows, view, item),
         rows ? verticalGap : horizontalGap,
         rows ? horizontalGap : verticalGap,
         1,
         0,
         0,
         0};
  const Axes& a = g.a;
  double room = a.viewCross - a.padCrossStart - a.padCrossEnd;
  // n tiles need only n - 1 gaps, so one gap is added to the room before dividing: room 320, tile
  // 100 and gap 10 give 330 / 110 = 3. When tile and gap add up to 0 the division is skipped and
  // perLine stays 1.
  if (a.itemCross + g.crossGap > 0)
    g.perLine = static_cast<size_t>(
        std::max(1.0, std::floor((room + g.crossGap) / (a.itemCross + g.crossGap))));
  // Rounds up: 7 tiles at 3 per line make (7 + 2) / 3 = 3 lines, and no tiles make none.
  g.lines = (count + g.perLine - 1) / g.perLine;
  // A single short line is aligned by the tiles it really has. The minimum of 1 keeps across - 1
  // from wrapping below zero.
  size_t across = std::min(g.perLine, std::max<size_t>(count, 1));
  double block =
      static_cast<double>(across) * a.itemCross + static_cast<double>(across - 1) * g.crossGap;
  double length = g.lines == 0 ? 0
                               : static_cast<double>(g.lines) * a.itemMain +
                                     static_cast<double>(g.lines - 1) * g.mainGap;
  g.crossStart = a.padCrossStart + alignOffset(a.crossAlign, room - block);
  g.mainStart = a.padMainStart +
                alignOffset(a.mainAlign, a.viewMain - a.padMainStart - a.padMainEnd - length);
  return g;
}

// A count of 0 will do, as perLine depends only on the room, the tile and the gap.
size_t TiledLayout::perLine(Size view, Size item) const { return grid(0, view, item).perLine; }

Size TiledLayout::contentSize(size_t count, Size view, Size item) const {
  Grid g = grid(count, view, item);
  const Axes& a = g.a;
  double length = g.lines == 0 ? 0
                               : static_cast<double>(g.lines) * a.itemMain +
                                     static_cast<double>(g.lines - 1) * g.mainGap;
  size_t across = std::min(g.perLine, count);
  double block = across == 0 ? 0
                             : static_cast<double>(across) * a.itemCross +
                                   static_cast<double>(across - 1) * g.crossGap;
  return a.size(a.padMainStart + a.padMainEnd + length,
                std::max(a.viewCross, a.padCrossStart + a.padCrossEnd + block));
}

std::pair<size_t, size_t> TiledLayout::visibleRange(size_t count, const display::Rect& area,
                                                    Size view, Size item) const {
  Grid g = grid(count, view, item);
  double step = g.a.itemMain + g.mainGap;
  if (step <= 0) return {0, count};
  double from = std::floor((g.a.areaStart(area) - g.mainStart) / step);
  double to = std::ceil((g.a.areaStart(area) + g.a.areaLength(area) - g.mainStart) / step);
  auto toIndex = [&](double line) {
    // Clamped while still a double, because converting a negative value to size_t is undefined.
    double i = std::clamp(line, 0.0, static_cast<double>(g.lines)) * static_cast<double>(g.perLine);
    return std::min(count, static_cast<size_t>(i));
  };
  return {toIndex(from), toIndex(to)};
}

display::Rect TiledLayout::itemRect(size_t index, size_t count, Size view, Size item) const {
  Grid g = grid(count, view, item);
  double line = static_cast<double>(index / g.perLine);
  double slot = static_cast<double>(index % g.perLine);
  return g.a.rect(g.mainStart + line * (g.a.itemMain + g.mainGap),
                  g.crossStart + slot * (g.a.itemCross + g.crossGap), g.a.itemMain, g.a.itemCross);
}

}  // namespace platform::ui
