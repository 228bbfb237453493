#pragma once
// The observable list a list control shows: a length, items by index (held
// in std::any, so the platform needs to know nothing of the models), and a
// signal for each change with the index concerned. Collections elsewhere
// adapt to it.
#include <any>
#include <cstddef>
#include <functional>

#include "platform/runtime/ListenerList.h"
#include "platform/runtime/Subscription.h"

namespace platform::ui {

enum class ListChangeKind {
  Add,        // an item was inserted at the index
  Remove,     // the item at the index was taken out
  Replace,    // another item stands at the index
  Update,     // the item at the index changed in place
  UpdateAll,  // every item changed in place
  Reset,      // anything may have changed; the index means nothing
};

struct ListChange {
  ListChangeKind kind = ListChangeKind::Reset;
  size_t index = 0;
};

class ListData {
 public:
  virtual ~ListData() = default;
  virtual size_t length() const = 0;
  // The item at the index; empty outside the list.
  virtual std::any itemAt(size_t index) const = 0;

  runtime::Subscription observe(std::function<void(const ListChange&)> fn) {
    return mObservers.add(std::move(fn));
  }

 protected:
  void notify(const ListChange& change) { mObservers.dispatch("list data", "", change); }

 private:
  runtime::ListenerList<const ListChange&> mObservers;
};

}  // namespace platform::ui
