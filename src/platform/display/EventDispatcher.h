#pragma once
// Named events with listeners removable by handle. The listener list is
// copied before a dispatch, so a listener may add or remove listeners (itself
// included) while it runs; a removed listener is not called afterwards. An
// exception thrown by a listener is traced and dropped, and the next listener
// runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Event.h"

namespace platform::display {

using ListenerId = uint64_t;
using Listener = std::function<void(Event&)>;

class EventDispatcher {
 public:
  EventDispatcher() = default;
  virtual ~EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  ListenerId addEventListener(const std::string& type, Listener fn);
  void removeEventListener(ListenerId id);
  // Removes every listener of the type, or every listener at all when empty.
  void removeEventListeners(const std::string& type = {});
  bool hasEventListener(const std::string& type) const;

  // Calls the listeners of the event's type here, then, for a bubbling
  // event, on each bubble parent in turn until one stops propagation.
  void dispatchEvent(Event& event);
  void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

 protected:
  // The next dispatcher up for bubbling events (display objects: the parent).
  virtual EventDispatcher* bubbleParent() const { return nullptr; }

 private:
  void invokeHere(Event& event);

  // A removed listener is marked, not cleared: a dispatch in progress may
  // be running it, and its captures must live until it returns.
  struct Slot {
    Listener fn;
    bool removed = false;
  };
  struct Entry {
    ListenerId id;
    std::shared_ptr<Slot> slot;
  };
  std::unordered_map<std::string, std::vector<Entry>> mListeners;
};

}  // namespace platform::display
