#pragma once
// List data over a sequence of its own, for lists whose items the platform
// can hold directly (texts, numbers, small structs). A double-ended queue:
// lists grow at either end (the newest line first, or last) in constant
// time, and are read by index.
#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "platform/runtime/Trace.h"
#include "platform/ui/ListData.h"

namespace platform::ui {

template <typename T>
class VectorListData : public ListData {
 public:
  VectorListData() = default;
  explicit VectorListData(std::vector<T> items)
      : mItems(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end())) {}

  size_t length() const override { return mItems.size(); }
  std::any itemAt(size_t index) const override {
    return index < mItems.size() ? std::any(mItems[index]) : std::any();
  }
  const std::deque<T>& items() const { return mItems; }

  // An index past the end appends.
  void addAt(size_t index, T item) {
    index = std::min(index, mItems.size());
    mItems.insert(mItems.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    notify({ListChangeKind::Add, index});
  }
  void add(T item) { addAt(mItems.size(), std::move(item)); }
  bool removeAt(size_t index) {
    if (!inRange(index, "remove")) return false;
    mItems.erase(mItems.begin() + static_cast<std::ptrdiff_t>(index));
    notify({ListChangeKind::Remove, index});
    return true;
  }
  bool replaceAt(size_t index, T item) {
    if (!inRange(index, "replace")) return false;
    mItems[index] = std::move(item);
    notify({ListChangeKind::Replace, index});
    return true;
  }
  // Changes the item in place and signals it.
  template <typename Fn>
  bool updateAt(size_t index, Fn&& change) {
    if (!inRange(index, "update")) return false;
    change(mItems[index]);
    notify({ListChangeKind::Update, index});
    return true;
  }
  void reset(std::vector<T> items) {
    mItems.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    notify({ListChangeKind::Reset, 0});
  }

 private:
  bool inRange(size_t index, const char* what) const {
    if (index < mItems.size()) return true;
    runtime::trace(std::string("VectorListData: cannot ") + what + " index " +
                   std::to_string(index) + " of " + std::to_string(mItems.size()));
    return false;
  }
  std::deque<T> mItems;
};

}  // namespace platform::ui
