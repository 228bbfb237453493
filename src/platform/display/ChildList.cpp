#include "platform/display/ChildList.h"

#include <algorithm>
#include <utility>

namespace platform::display {

void ChildList::place(size_t slot, DisplayObjectPtr child) const {
  child->mSlot = slot - mBase;
  mSlots[slot] = std::move(child);
}

void ChildList::moveGapTo(size_t index) const {
  if (mGapLen == 0) {
    mGapStart = mEnd;
    return;
  }
  const size_t target = mFront + index;  // where the gap starts afterwards
  while (mGapStart > target) {
    --mGapStart;
    place(mGapStart + mGapLen, std::move(mSlots[mGapStart]));
  }
  while (mGapStart < target) {
    place(mGapStart, std::move(mSlots[mGapStart + mGapLen]));
    ++mGapStart;
  }
}

void ChildList::closeGap() const {
  if (mGapLen == 0) return;
  if (mGapStart - mFront <= mEnd - (mGapStart + mGapLen)) {
    moveGapTo(0);  // the gap becomes room at the front
    mFront += mGapLen;
  } else {
    moveGapTo(size());  // room at the end
    mEnd -= mGapLen;
  }
  mGapLen = 0;
  mGapStart = mEnd;
}

void ChildList::relocate(size_t front, size_t capacity) const {
  closeGap();
  const size_t n = size();
  std::vector<DisplayObjectPtr> slots(capacity);
  for (size_t i = 0; i < n; ++i) slots[front + i] = std::move(mSlots[mFront + i]);
  mBase += front - mFront;  // every child moved as far
  mSlots.swap(slots);
  mFront = front;
  mEnd = front + n;
  mGapStart = mEnd;
}

void ChildList::roomAtFront() {
  if (mFront > 0) return;
  // Room as large as the list, so that inserting at the front costs as
  // little, in the long run, as adding at the end.
  const size_t n = size(), room = std::max<size_t>(8, n);
  relocate(room, room + n + (mSlots.size() - mEnd));
}

void ChildList::roomAtEnd() {
  if (mEnd < mSlots.size()) return;
  // Room left at the front by removals is taken back when it is the larger part.
  const size_t n = size();
  if (mFront > n + 8) {
    relocate(0, mSlots.size());
    return;
  }
  mSlots.resize(std::max<size_t>(8, mSlots.size() * 2));
}

void ChildList::insert(size_t index, DisplayObjectPtr child) {
  const size_t n = size();
  if (mGapLen == 0) {
    if (index == n) {
      roomAtEnd();
      place(mEnd++, std::move(child));
      mGapStart = mEnd;
      return;
    }
    if (index == 0) {
      roomAtFront();
      place(--mFront, std::move(child));
      return;
    }
    // A gap of one at the nearer end, then moved to its place.
    if (index < n / 2) {
      roomAtFront();
      mGapStart = --mFront;
    } else {
      roomAtEnd();
      mGapStart = mEnd++;
    }
    mGapLen = 1;
  }
  moveGapTo(index);
  place(mGapStart, std::move(child));
  ++mGapStart;
  if (--mGapLen == 0) mGapStart = mEnd;
}

DisplayObjectPtr ChildList::erase(size_t index) {
  size_t p = physical(index);
  const bool atAnEnd = p == mFront || p + 1 == mEnd;
  if (mGapLen > 0 && !atAnEnd && p + 1 != mGapStart && p != mGapStart + mGapLen) {
    moveGapTo(index);  // elsewhere: the gap comes next to it first
    p = physical(index);
  }
  DisplayObjectPtr out = std::move(mSlots[p]);
  if (p == mFront) {
    ++mFront;
    if (mGapLen > 0 && mGapStart == mFront) {  // the gap reaches the front: room now
      mFront += mGapLen;
      mGapLen = 0;
    }
  } else if (p + 1 == mEnd) {
    --mEnd;
    if (mGapLen > 0 && mGapStart + mGapLen == mEnd) {  // the gap reaches the end
      mEnd = mGapStart;
      mGapLen = 0;
    }
  } else if (mGapLen == 0) {
    mGapStart = p;
    mGapLen = 1;
  } else if (p + 1 == mGapStart) {
    --mGapStart;
    ++mGapLen;
  } else {
    ++mGapLen;  // the child just after the gap
  }
  if (mGapLen == 0) mGapStart = mEnd;
  if (empty()) mFront = mEnd = mGapStart = 0;  // all room again
  return out;
}

void ChildList::clear() {
  mSlots.clear();
  mFront = mEnd = mGapStart = mGapLen = 0;
}

std::span<const DisplayObjectPtr> ChildList::compacted() const {
  closeGap();
  return {mSlots.data() + mFront, size()};
}

}  // namespace platform::display
