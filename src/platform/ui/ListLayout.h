#pragma once
// Places a list's items, all of one typical size, so that a list can ask
// which items show in a rectangle of its content and make renderers for
// those alone. Layouts run along a main axis (the one that scrolls) and
// across it; the subclasses say which is which.
#include <cstddef>
#include <utility>

#include "platform/display/Geometry.h"

namespace platform::ui {

struct Size {
  double width = 0, height = 0;
};

// Justify stretches an item across the view (for the cross axis).
enum class Align { Start, Center, End, Justify };

class ListLayout {
 public:
  virtual ~ListLayout() = default;

  double paddingTop = 0, paddingRight = 0, paddingBottom = 0, paddingLeft = 0;
  // Along the main axis: where items shorter than the view stand. Across it:
  // where the items (or the block of tiles) stand in the view.
  Align horizontalAlign = Align::Start;
  Align verticalAlign = Align::Start;
  // The items' size; 0 takes it from a typical renderer.
  double itemWidth = 0, itemHeight = 0;

  void setPadding(double all) { paddingTop = paddingRight = paddingBottom = paddingLeft = all; }
  // The explicit item size where set, the measured one elsewhere.
  Size itemSize(Size measured) const {
    return {itemWidth > 0 ? itemWidth : measured.width,
            itemHeight > 0 ? itemHeight : measured.height};
  }

  virtual Size contentSize(size_t count, Size view, Size item) const = 0;
  // [first, last) of the items that cross the rectangle (content coordinates).
  virtual std::pair<size_t, size_t> visibleRange(size_t count, const display::Rect& area, Size view,
                                                 Size item) const = 0;
  virtual display::Rect itemRect(size_t index, size_t count, Size view, Size item) const = 0;

 protected:
  // The layout's terms along the main axis and across it.
  struct Axes {
    bool vertical;
    double viewMain, viewCross, itemMain, itemCross;
    double padMainStart, padMainEnd, padCrossStart, padCrossEnd;
    Align mainAlign, crossAlign;
    double areaStart(const display::Rect& r) const { return vertical ? r.y : r.x; }
    double areaLength(const display::Rect& r) const { return vertical ? r.height : r.width; }
    display::Rect rect(double main, double cross, double mainSize, double crossSize) const {
      return vertical ? display::Rect{cross, main, crossSize, mainSize}
                      : display::Rect{main, cross, mainSize, crossSize};
    }
    Size size(double main, double cross) const {
      return vertical ? Size{cross, main} : Size{main, cross};
    }
  };
  Axes axes(bool vertical, Size view, Size item) const {
    if (vertical)
      return {true,          view.height, view.width,   item.height,   item.width,     paddingTop,
              paddingBottom, paddingLeft, paddingRight, verticalAlign, horizontalAlign};
    return {false,        view.width, view.height,   item.width,      item.height,  paddingLeft,
            paddingRight, paddingTop, paddingBottom, horizontalAlign, verticalAlign};
  }
  // How far an item (or block) stands in when `space` is left over.
  static double alignOffset(Align align, double space) {
    if (space <= 0) return 0;
    if (align == Align::Center) return space / 2;
    if (align == Align::End) return space;
    return 0;
  }
};

}  // namespace platform::ui
