/*
 * Edits a shared vector and reports the edits as events. A mutator first lets the owner's hook run
 * through touch, then edits, then signals, so listeners find the list already changed. Appending,
 * removing by value and setting past the end all finish in the index-based add and remove, which
 * do the signalling.
 */
#include "client/model/ListCollection.h"

#include <algorithm>

#include "client/utils/Value.h"
#include "platform/runtime/Trace.h"

namespace quorvel::model {

// A null list becomes a new empty one, so the other methods use mItems unchecked.
ListCollection::ListCollection(std::shared_ptr<Items> items)
    : mItems(items ? std::move(items) : std::make_shared<Items>()) {}

ListCollection::Item ListCollection::getItemAt(size_t index) const {
  touch();
  return index < mItems->size() ? (*mItems)[index] : nullptr;
}

int ListCollection::getItemIndex(const Item& item) const {
  touch();
  // Compares pointers, so only the same object matches, not one with equal contents.
  auto it = std::find(mItems->begin(), mItems->end(), item);
  return it == mItems->end() ? -1 : static_cast<int>(it - mItems->begin());
}

void ListCollection::addItem(Item item) {
  // Needed although addItemAt touches again: the size passed on is read before that call.
  touch();
  addItemAt(std::move(item), mItems->size());
}

void ListCollection::addItemAt(Item item, size_t index) {
  touch();
  // With 3 items an index of 9 becomes 3, and the signal carries that 3.
  index = std::min(index, mItems->size());
  mItems->insert(mItems->begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  signal(ADD_ITEM, index);
}

ListCollection::Item ListCollection::removeItemAt(size_t index) {
  touch();
  if (index >= mItems->size()) {
    platform::runtime::trace("ListCollection: no item at index " + std::to_string(index));
    return nullptr;
  }
  Item removed = (*mItems)[index];
  mItems->erase(mItems->begin() + static_cast<std::ptrdiff_t>(index));
  signal(REMOVE_ITEM, index);
  return removed;
}

bool ListCollection::removeItem(const Item& item) {
  int index = getItemIndex(item);
  if (index < 0) return false;
  removeItemAt(static_cast<size_t>(index));
  return true;
}

void ListCollection::setItemAt(Item item, size_t index) {
  touch();
  if (index >= mItems->size()) {
    // Signals addItem, not replaceItem, with the clamped index.
    addItemAt(std::move(item), index);
    return;
  }
  (*mItems)[index] = std::move(item);
  signal(REPLACE_ITEM, index);
}

void ListCollection::updateItemAt(size_t index) {
  touch();
  if (index >= mItems->size()) return;
  dispatchEventWith(UPDATE_ITEM, false, utils::Value(index));
}

void ListCollection::updateAll() { dispatchEventWith(UPDATE_ALL); }

void ListCollection::signal(const char* type, size_t index) {
  dispatchEventWith(type, false, utils::Value(index));
  dispatchEventWith(CHANGE);
}

}  // namespace quorvel::model
