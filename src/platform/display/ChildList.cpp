#include "platform/display/ChildList.h"

#include <utility>

namespace platform::display {

void ChildList::place(size_t slot, DisplayObjectPtr child) const {
  child->mSlot = slot;
  mSlots[slot] = std::move(child);
}

void ChildList::moveGapTo(size_t index) const {
  if (mGapLen > 0) {
    while (mGapStart > index) {
      --mGapStart;
      place(mGapStart + mGapLen, std::move(mSlots[mGapStart]));
    }
    while (mGapStart < index) {
      place(mGapStart, std::move(mSlots[mGapStart + mGapLen]));
      ++mGapStart;
    }
    if (mGapStart + mGapLen == mSlots.size()) {
      mSlots.resize(mGapStart);
      mGapLen = 0;
    }
  }
  if (mGapLen == 0) mGapStart = mSlots.size();
}

void ChildList::insert(size_t index, DisplayObjectPtr child) {
  if (index == size() && (mGapLen == 0 || mGapStart < index)) {
    mSlots.emplace_back();
    place(mSlots.size() - 1, std::move(child));
    return;
  }
  if (mGapLen > 0) {
    moveGapTo(index);
    if (mGapLen > 0) {
      place(mGapStart, std::move(child));
      ++mGapStart;
      --mGapLen;
      if (mGapLen == 0) mGapStart = mSlots.size();
      return;
    }
  }
  mSlots.insert(mSlots.begin() + static_cast<std::ptrdiff_t>(index), nullptr);
  place(index, std::move(child));
  for (size_t i = index + 1; i < mSlots.size(); ++i) mSlots[i]->mSlot = i;
  mGapStart = mSlots.size();
}

DisplayObjectPtr ChildList::erase(size_t index) {
  const bool last = index + 1 == size();
  if (mGapLen > 0 && index != mGapStart && index + 1 != mGapStart && !last) moveGapTo(index);
  DisplayObjectPtr out = std::move(mSlots[physical(index)]);
  if (last) {
    mSlots.pop_back();
  } else if (mGapLen == 0) {
    mGapStart = index;
    mGapLen = 1;
  } else if (index + 1 == mGapStart) {
    --mGapStart;
    ++mGapLen;
  } else {
    ++mGapLen;  // the child just after the gap
  }
  if (mGapLen > 0 && mGapStart + mGapLen == mSlots.size()) {
    mSlots.resize(mGapStart);
    mGapLen = 0;
  }
  // A gap longer than the children left is closed: its cost is already
  // paid by the removals that made it.
  if (mGapLen > 16 && mGapLen > size()) moveGapTo(size());
  if (mGapLen == 0) mGapStart = mSlots.size();
  return out;
}

void ChildList::clear() {
  mSlots.clear();
  mGapStart = 0;
  mGapLen = 0;
}

const std::vector<DisplayObjectPtr>& ChildList::compacted() const {
  moveGapTo(size());
  return mSlots;
}

}  // namespace platform::display
