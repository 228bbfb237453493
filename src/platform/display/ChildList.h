#pragma once
// A container's children in display order, in one vector: the children sit
// in a run of slots with room before and after it, and at most one run of
// empty slots (a gap) inside it. Removing the first or the last child, or
// one next to the gap, moves nothing; so does inserting at either end (while
// there is room) or where the gap is; elsewhere the gap first moves there,
// shifting only the children between. Reading the children as one span
// closes the gap towards the nearer end, so after removals at the ends it
// costs nothing. Every child knows its slot, so finding a child's index
// takes no search. A child keeps its slot counted from a base of the list:
// moving all children at once (to make room) moves the base, and no child
// is written to.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform::display {

class ChildList {
 public:
  size_t size() const { return mEnd - mFront - mGapLen; }
  bool empty() const { return size() == 0; }
  const DisplayObjectPtr& at(size_t index) const { return mSlots[physical(index)]; }
  // Whether the child is in this list.
  bool holds(const DisplayObject& child) const {
    const size_t p = slotOf(child);
    return p >= mFront && p < mEnd && mSlots[p].get() == &child;
  }
  // The index of a child that holds() is true of.
  size_t indexOf(const DisplayObject& child) const {
    const size_t p = slotOf(child);
    return p < mGapStart ? p - mFront : p - mFront - mGapLen;
  }

  // index <= size().
  void insert(size_t index, DisplayObjectPtr child);
  // index < size(). Returns the child taken out.
  DisplayObjectPtr erase(size_t index);
  // Empties the list; the children's slots mean nothing afterwards.
  void clear();

  // The children in order, the gap closed first.
  std::span<const DisplayObjectPtr> compacted() const;

  template <typename F>
  void forEach(F&& f) const {
    for (size_t i = mFront; i < mGapStart; ++i) f(mSlots[i]);
    for (size_t i = mGapStart + mGapLen; i < mEnd; ++i) f(mSlots[i]);
  }

 private:
  // Where the child sits in mSlots (any number for a child not in the list);
  // the sums wrap around, as unsigned numbers do, to the same slot.
  size_t slotOf(const DisplayObject& child) const { return child.mSlot + mBase; }
  size_t physical(size_t index) const {
    const size_t p = mFront + index;
    return p < mGapStart ? p : p + mGapLen;
  }
  // Moves the gap to just before the child now at index.
  void moveGapTo(size_t index) const;
  // Closes the gap towards the nearer end of the children.
  void closeGap() const;
  // Makes room for one slot before the children, or after them.
  void roomAtFront();
  void roomAtEnd();
  // Moves the children to start at slot `front` of a vector of `capacity` slots.
  void relocate(size_t front, size_t capacity) const;
  void place(size_t slot, DisplayObjectPtr child) const;

  // Closing the gap changes no index, so a const reader may do it. Without
  // a gap, mGapStart is mEnd and mGapLen 0.
  mutable std::vector<DisplayObjectPtr> mSlots;
  mutable size_t mFront = 0, mEnd = 0;
  mutable size_t mGapStart = 0, mGapLen = 0;
  // A child at slot s of mSlots keeps s - mBase.
  mutable size_t mBase = 0;
};

}  // namespace platform::display
