#include "platform/display/EventDispatcher.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/runtime/Trace.h"

namespace platform::display {
namespace {
ListenerId nextListenerId() {
  static ListenerId next = 1;
  return next++;
}
}  // namespace

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn) {
  ListenerId id = nextListenerId();
  mListeners[type].push_back({id, std::make_shared<Slot>(Slot{std::move(fn)})});
  return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
  for (auto it = mListeners.begin(); it != mListeners.end(); ++it) {
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
    if (found != list.end()) {
      found->slot->removed = true;  // a dispatch in progress skips it
      list.erase(found);
      if (list.empty()) mListeners.erase(it);
      return;
    }
  }
}

void EventDispatcher::removeEventListeners(const std::string& type) {
  auto clear = [](std::vector<Entry>& list) {
    for (auto& e : list) e.slot->removed = true;
  };
  if (type.empty()) {
    for (auto& [t, list] : mListeners) clear(list);
    mListeners.clear();
  } else if (auto it = mListeners.find(type); it != mListeners.end()) {
    clear(it->second);
    mListeners.erase(it);
  }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = mListeners.find(type);
  return it != mListeners.end() && !it->second.empty();
}

void EventDispatcher::invokeHere(Event& event) {
  auto it = mListeners.find(event.type());
  if (it == mListeners.end()) return;
  std::vector<std::shared_ptr<Slot>> snapshot;
  snapshot.reserve(it->second.size());
  for (auto& e : it->second) snapshot.push_back(e.slot);
  event.mCurrentTarget = this;
  for (auto& slot : snapshot) {
    if (slot->removed || !slot->fn) continue;
    try {
      slot->fn(event);
    } catch (const std::exception& e) {
      platform::runtime::trace("event listener error: " + event.type() + ": " + e.what());
    } catch (...) {
      platform::runtime::trace("event listener error: " + event.type());
    }
  }
}

void EventDispatcher::dispatchEvent(Event& event) {
  event.mTarget = this;
  event.mStopped = false;
  invokeHere(event);
  if (!event.bubbles()) return;
  for (EventDispatcher* p = bubbleParent(); p && !event.propagationStopped(); p = p->bubbleParent())
    p->invokeHere(event);
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
  Event e(type, bubbles, std::move(data));
  dispatchEvent(e);
}

}  // namespace platform::display
