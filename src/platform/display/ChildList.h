#pragma once
// A container's children in display order, in one vector with at most one
// run of empty slots (a gap) somewhere in it. Removing the child next to the
// gap, the first or the last, and inserting where the gap is, move nothing;
// elsewhere the gap first moves there, shifting only the children between.
// So dropping the oldest rows one by one, or a whole range from its end,
// costs as much as the rows themselves. Every child knows its slot, so
// finding a child's index takes no search.
#include <cstddef>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform::display {

class ChildList {
 public:
  size_t size() const { return mSlots.size() - mGapLen; }
  bool empty() const { return size() == 0; }
  const DisplayObjectPtr& at(size_t index) const { return mSlots[physical(index)]; }
  // Whether the child is in this list.
  bool holds(const DisplayObject& child) const {
    return child.mSlot < mSlots.size() && mSlots[child.mSlot].get() == &child;
  }
  // The index of a child that holds() is true of.
  size_t indexOf(const DisplayObject& child) const {
    return child.mSlot < mGapStart ? child.mSlot : child.mSlot - mGapLen;
  }

  // index <= size().
  void insert(size_t index, DisplayObjectPtr child);
  // index < size(). Returns the child taken out.
  DisplayObjectPtr erase(size_t index);
  // Empties the list; the children's slots mean nothing afterwards.
  void clear();

  // The children in order in a plain vector, the gap closed first.
  const std::vector<DisplayObjectPtr>& compacted() const;

  template <typename F>
  void forEach(F&& f) const {
    for (size_t i = 0; i < mGapStart && i < mSlots.size(); ++i) f(mSlots[i]);
    for (size_t i = mGapStart + mGapLen; i < mSlots.size(); ++i) f(mSlots[i]);
  }

 private:
  size_t physical(size_t index) const { return index < mGapStart ? index : index + mGapLen; }
  // Moves the gap to just before the child now at index (size(): to the end,
  // where it is cut off).
  void moveGapTo(size_t index) const;
  void place(size_t slot, DisplayObjectPtr child) const;

  // Closing the gap changes no index, so a const reader may do it.
  mutable std::vector<DisplayObjectPtr> mSlots;
  mutable size_t mGapStart = 0;
  mutable size_t mGapLen = 0;
};

}  // namespace platform::display
