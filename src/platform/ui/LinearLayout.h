/*
 * Holds a direction and a gap and answers from counts and sizes alone how long the content is,
 * which items an area touches and where each one lies, without ever seeing the items.
 */
#pragma once
// Items one after another, top to bottom (vertical) or left to right
// (horizontal), `gap` apart.
#include "platform/ui/ListLayout.h"

namespace platform::ui {

class LinearLayout : public ListLayout {
 public:
  enum class Direction { Vertical, Horizontal };
  explicit LinearLayout(Direction direction = Direction::Vertical) : mDirection(direction) {}
  Direction direction() const { return mDirection; }

  // May be negative, but once item and gap add up to 0 or less, visibleRange returns every item.
  double gap = 0;

  Size contentSize(size_t count, Size view, Size item) const override;
  std::pair<size_t, size_t> visibleRange(size_t count, const display::Rect& area, Size view,
                                         Size item) const override;
  display::Rect itemRect(size_t index, size_t count, Size view, Size item) const override;

 private:
  // The one place where the direction enters the calculations.
  Axes frame(Size view, Size item) const {
    return axes(mDirection == Direction::Vertical, view, item);
  }
  double mainOffset(const Axes& a, size_t count) const;
  Direction mDirection;
};

}  // namespace platform::ui
