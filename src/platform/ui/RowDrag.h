#pragma once
// A vertical drag followed in whole rows, for the text boxes that scroll by
// lines: a touch that begins on the box remembers where it began and the row
// then on top; each move gives the row to show, the rows dragged past added.
#include <cmath>
#include <optional>

#include "platform/display/Touch.h"

namespace platform::ui {

class RowDrag {
 public:
  // The row to scroll to for a move of a drag on target; nothing for any
  // other event, or while rowHeight is 0 (nothing to scroll).
  std::optional<int> follow(display::Event& e, display::DisplayObject& target, int currentRow,
                            double rowHeight) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* t = te ? te->getTouch(&target) : nullptr;
    if (!t) return std::nullopt;
    if (t->phase == display::TouchPhase::Began) {
      mStartY = t->globalY;
      mStartRow = currentRow;
      return std::nullopt;
    }
    if (t->phase != display::TouchPhase::Moved || rowHeight <= 0) return std::nullopt;
    return mStartRow + static_cast<int>(std::lround((mStartY - t->globalY) / rowHeight));
  }

 private:
  double mStartY = 0;
  int mStartRow = 0;
};

}  // namespace platform::ui
