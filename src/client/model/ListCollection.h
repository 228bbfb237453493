#pragma once
// An observable view over a list of models, for list controls. It shows the
// very list it was made over, not a copy: a change made to the list directly
// is visible at once, but only the collection's own operations signal its
// observers. Each signal is an event whose data is the index concerned (an
// integer Value), followed by "change".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"

namespace quorvel::model {

class Model;

class ListCollection : public platform::display::EventDispatcher {
 public:
  using Item = std::shared_ptr<Model>;
  using Items = std::vector<Item>;

  static constexpr const char* ADD_ITEM = "addItem";
  static constexpr const char* REMOVE_ITEM = "removeItem";
  static constexpr const char* REPLACE_ITEM = "replaceItem";
  static constexpr const char* UPDATE_ITEM = "updateItem";
  static constexpr const char* UPDATE_ALL = "updateAll";
  static constexpr const char* CHANGE = "change";

  explicit ListCollection(std::shared_ptr<Items> items);

  // Runs before every read or change through the collection, so that the
  // list's owner can bring it up to date first (a model sorts the children
  // it appended since the list was last read). Empty: nothing runs.
  void setBeforeAccess(std::function<void()> hook) { mBeforeAccess = std::move(hook); }

  size_t length() const {
    touch();
    return mItems->size();
  }
  // The item at the index, or null outside the list.
  Item getItemAt(size_t index) const;
  // The index of the item, or -1.
  int getItemIndex(const Item& item) const;
  const Items& items() const {
    touch();
    return *mItems;
  }

  void addItem(Item item);
  // An index past the end appends.
  void addItemAt(Item item, size_t index);
  // Null when the index is outside the list.
  Item removeItemAt(size_t index);
  // Removes the first occurrence; false when it is not there.
  bool removeItem(const Item& item);
  void setItemAt(Item item, size_t index);
  // Tells observers that the item at the index changed in place.
  void updateItemAt(size_t index);
  void updateAll();

 private:
  void signal(const char* type, size_t index);
  void touch() const {
    if (mBeforeAccess) mBeforeAccess();
  }
  std::shared_ptr<Items> mItems;
  std::function<void()> mBeforeAccess;
};

}  // namespace quorvel::model
