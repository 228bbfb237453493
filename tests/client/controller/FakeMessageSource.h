#pragma once
// A stand-in session for controller tests: listeners by class name, and
// delivery of an empty message to them.
#include <google/protobuf/empty.pb.h>

#include <map>
#include <memory>
#include <string>

#include "client/controller/MessageSource.h"
#include "client/xp/ProtoEvent.h"

namespace quorvel::testing {

class FakeMessageSource : public controller::MessageSource {
 public:
  ListenerId addEventListener(const std::string& className, Listener listener) override {
    ListenerId id = ++mNext;
    mListeners[id] = {className, std::move(listener)};
    return id;
  }
  void removeEventListener(ListenerId id) override { mListeners.erase(id); }

  size_t listenerCount(const std::string& className) const {
    size_t n = 0;
    for (const auto& [id, entry] : mListeners) n += entry.first == className;
    return n;
  }
  void deliver(const std::string& className) {
    xp::ProtoEvent message("0", std::make_shared<google::protobuf::Empty>(), 0);
    auto copy = mListeners;  // a listener may remove listeners
    for (auto& [id, entry] : copy)
      if (entry.first == className && mListeners.count(id)) entry.second(message);
  }

 private:
  ListenerId mNext = 0;
  std::map<ListenerId, std::pair<std::string, Listener>> mListeners;
};

}  // namespace quorvel::testing
