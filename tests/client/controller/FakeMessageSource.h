#pragma once
// A stand-in session for controller tests: listeners by class name, and
// delivery of a message to them; the session's end on demand.
#include <google/protobuf/empty.pb.h>

#include <map>
#include <memory>
#include <string>

#include "client/controller/MessageSource.h"
#include "client/xp/ProtoEvent.h"
#include "platform/runtime/ListenerList.h"

namespace quorvel::testing {

class FakeMessageSource : public controller::MessageSource {
 public:
  platform::runtime::Subscription addEventListener(const std::string& className,
                                                   Listener listener) override {
    auto& list = mListeners[className];
    if (!list) list = std::make_unique<List>();
    return list->add(std::move(listener));
  }

  platform::runtime::Subscription addSessionEndListener(std::function<void()> listener) override {
    return mSessionEnd.add(std::move(listener));
  }
  // The session dropped for good, as a close with no try left.
  void endSession() { mSessionEnd.dispatch("fake session end listener", ""); }

  size_t listenerCount(const std::string& className) const {
    auto it = mListeners.find(className);
    return it == mListeners.end() ? 0 : it->second->size();
  }
  // Delivers the message (an empty one by default) to the listeners of the
  // class, as decoded at receiveTime.
  void deliver(const std::string& className,
               std::shared_ptr<const google::protobuf::Message> message =
                   std::make_shared<google::protobuf::Empty>(),
               int64_t receiveTime = 0) {
    auto it = mListeners.find(className);
    if (it == mListeners.end()) return;
    xp::ProtoEvent event("0", std::move(message), receiveTime);
    it->second->dispatch("fake message listener", className, event);
  }
  // Delivers a copy of the message under its own type's name, as the
  // session hands on what it decoded.
  void deliverCopy(const google::protobuf::Message& m) {
    std::shared_ptr<google::protobuf::Message> copy(m.New());
    copy->CopyFrom(m);
    deliver(m.GetDescriptor()->full_name(), std::move(copy));
  }

 private:
  using List = platform::runtime::ListenerList<const xp::ProtoEvent&>;
  std::map<std::string, std::unique_ptr<List>> mListeners;
  platform::runtime::ListenerList<> mSessionEnd;
};

}  // namespace quorvel::testing
