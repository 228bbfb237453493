#pragma once
// Named events. addEventListener returns the subscription that removes the
// listener; the listener list rules (order, snapshot, removal while running,
// traced exceptions) are those of platform::runtime::ListenerList.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/display/Event.h"
#include "platform/runtime/ListenerList.h"
#include "platform/runtime/Subscription.h"

namespace platform::display {

using Listener = std::function<void(Event&)>;
using platform::runtime::Subscription;

class EventDispatcher {
 public:
  EventDispatcher() = default;
  virtual ~EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  Subscription addEventListener(const std::string& type, Listener fn);
  // Removes every listener of the type, or every listener at all when empty.
  void removeEventListeners(const std::string& type = {});
  bool hasEventListener(const std::string& type) const;

  // Calls the listeners of the event's type here, then, for a bubbling
  // event, on each bubble parent in turn until one stops propagation.
  void dispatchEvent(Event& event);
  void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});
  // The same for a name the code spells out: no string is made when nobody
  // listens (the tree sends one for every child it adds and takes away).
  void dispatchEventWith(const char* type, bool bubbles = false, std::any data = {});

 protected:
  // The next dispatcher up for bubbling events (display objects: the parent).
  virtual EventDispatcher* bubbleParent() const { return nullptr; }

 private:
  void invokeHere(Event& event);

  using List = platform::runtime::ListenerList<Event&>;
  // Lists are kept once made (cleared, not erased), so a dispatch in
  // progress never loses the list it runs.
  std::unordered_map<std::string, std::unique_ptr<List>> mListeners;
};

}  // namespace platform::display
