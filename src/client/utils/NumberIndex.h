#pragma once
// Pointers by a 64-bit number, in one flat array probed in order from the
// number's mixed hash: a look-up touches one or two neighbouring slots,
// where a node-based map follows a pointer per step. For the tables'
// records by number, looked up many times for each time they are made.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel::utils {

template <typename T>
class NumberIndex {
 public:
  // Adds the number's pointer (not null); a number already there keeps its first.
  void insert(int64_t key, const T* value) {
    if (!value) return;
    if ((mCount + 1) * 2 > mSlots.size()) grow();
    Slot& s = slotFor(mSlots, key);
    if (s.value) return;
    s = {key, value};
    ++mCount;
  }
  // The number's pointer, or null.
  const T* find(int64_t key) const {
    if (mSlots.empty()) return nullptr;
    const size_t mask = mSlots.size() - 1;
    for (size_t i = mix(key) & mask;; i = (i + 1) & mask) {
      const Slot& s = mSlots[i];
      if (!s.value || s.key == key) return s.value;
    }
  }
  void clear() {
    mSlots.clear();
    mCount = 0;
  }
  size_t size() const { return mCount; }

 private:
  struct Slot {
    int64_t key = 0;
    const T* value = nullptr;  // null: empty
  };
  static size_t mix(int64_t key) {
    uint64_t x = static_cast<uint64_t>(key);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<size_t>(x);
  }
  // The slot that holds the key, or the empty one where it would go; the
  // array is never full.
  static Slot& slotFor(std::vector<Slot>& slots, int64_t key) {
    const size_t mask = slots.size() - 1;
    size_t i = mix(key) & mask;
    while (slots[i].value && slots[i].key != key) i = (i + 1) & mask;
    return slots[i];
  }
  void grow() {
    std::vector<Slot> bigger(mSlots.empty() ? 16 : mSlots.size() * 2);
    for (const Slot& s : mSlots)
      if (s.value) slotFor(bigger, s.key) = s;
    mSlots.swap(bigger);
  }

  std::vector<Slot> mSlots;  // a power of two long, at most half full
  size_t mCount = 0;
};

}  // namespace quorvel::utils
