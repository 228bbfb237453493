/*
 * Keeps one listener list per event type and sends events to the object, then up through
 * bubbleParent() if they bubble. Lists are made on the first add and only emptied afterwards, so a
 * list stays in place when one of its listeners clears it.
 */
#include "platform/display/EventDispatcher.h"

namespace platform::display {

Subscription EventDispatcher::addEventListener(const std::string& type, Listener fn) {
  auto& list = mListeners[type];
  if (!list) list = std::make_unique<List>();
  return list->add(std::move(fn));
}

void EventDispatcher::removeEventListeners(const std::string& type) {
  if (type.empty()) {
    for (auto& [t, list] : mListeners) list->clear();
  } else if (auto it = mListeners.find(type); it != mListeners.end()) {
    it->second->clear();
  }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = mListeners.find(type);
  return it != mListeners.end() && !it->second->empty();
}

void EventDispatcher::invokeHere(Event& event) {
  auto it = mListeners.find(event.type());
  if (it == mListeners.end() || it->second->empty()) return;
  event.mCurrentTarget = this;
  it->second->dispatch("event listener", event.type(), event);
}

void EventDispatcher::dispatchEvent(Event& event) {
  event.mTarget = this;
  // Reset so that an event stopped earlier can be sent again.
  event.mStopped = false;
  invokeHere(event);
  if (!event.bubbles()) return;
  // The stop flag is tested before each parent, and the next parent is read only after the current
  // one's listeners have run.
  for (EventDispatcher* p = bubbleParent(); p && !event.propagationStopped(); p = p->bubbleParent())
    p->invokeHere(event);
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
  // Nobody to tell: no event made (the tree sends one for every child it
  // adds and takes away).
  if (!bubbles && mListeners.empty()) return;
  Event e(type, bubbles, std::move(data));
  dispatchEvent(e);
}

// Takes the name as a plain pointer, so no string is built when nobody listens. Bubbling events
// are made regardless, since a parent may listen.
void EventDispatcher::dispatchEventWith(const char* type, bool bubbles, std::any data) {
  if (!bubbles && mListeners.empty()) return;
  Event e(type, bubbles, std::move(data));
  dispatchEvent(e);
}

}  // namespace platform::display
