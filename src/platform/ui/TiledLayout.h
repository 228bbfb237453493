#pragma once
// Tiles of one size: Rows fills each row left to right and wraps downwards
// (scrolling vertically); Columns fills each column top to bottom and wraps
// rightwards (scrolling horizontally). The block of tiles stands in the view
// by the cross-axis alignment; a last, short line starts at the block's start.
#include "platform/ui/ListLayout.h"

namespace platform::ui {

class TiledLayout : public ListLayout {
 public:
  enum class Direction { Rows, Columns };
  explicit TiledLayout(Direction direction = Direction::Rows) : mDirection(direction) {}
  Direction direction() const { return mDirection; }

  double horizontalGap = 0, verticalGap = 0;
  void setGap(double both) { horizontalGap = verticalGap = both; }

  // Tiles in a line across the main axis (at least one).
  size_t perLine(Size view, Size item) const;

  Size contentSize(size_t count, Size view, Size item) const override;
  std::pair<size_t, size_t> visibleRange(size_t count, const display::Rect& area, Size view,
                                         Size item) const override;
  display::Rect itemRect(size_t index, size_t count, Size view, Size item) const override;

 private:
  struct Grid;
  Grid grid(size_t count, Size view, Size item) const;
  Direction mDirection;
};

}  // namespace platform::ui
