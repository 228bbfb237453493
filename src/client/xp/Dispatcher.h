#pragma once
// Turns each received payload into a message of the class of its type id,
// cuts its lists to what the game holds (ListTrim.h), and hands it to the
// listeners of that class. Listeners register under the full
// class name ("xp.data.User"); their lists are keyed by the type id in decimal,
// so two classes sharing an id share one list. Listeners of one id run in the
// order in which they were added; one that throws stops the delivery of that
// message (the ones before it have run). Nothing that goes wrong in a dispatch
// leaves it: it is traced as "dispatch error" and the message is dropped.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/xp/ProtoEvent.h"

namespace google::protobuf {
class Message;
}
#include "platform/runtime/ListenerList.h"
#include "platform/runtime/Subscription.h"

namespace quorvel::xp {

class Dispatcher {
 public:
  using Listener = std::function<void(ProtoEvent&)>;

  Dispatcher() = default;
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  // A name outside the type table is ignored (the subscription returned is
  // empty). Resetting the subscription removes the listener.
  platform::runtime::Subscription addEventListener(const std::string& className, Listener fn);
  // False for a name outside the type table.
  bool hasEventListener(const std::string& className) const;

  // Decodes one payload (type id read from field 1) and calls the listeners;
  // false when dropped (undecodable, or a listener threw).
  bool dispatch(const uint8_t* data, size_t size, int64_t receiveTimeMs);

 private:
  using List = platform::runtime::ListenerList<ProtoEvent&>;
  // What a delivery of one type id needs, found once per id.
  struct Route {
    const google::protobuf::Message* prototype = nullptr;  // null: no class
    std::unique_ptr<List> listeners;  // kept once made, so a delivery never loses its list
    // The last message delivered, used again for the next when no listener kept it.
    std::shared_ptr<google::protobuf::Message> spare;
  };
  Route& route(int32_t id);

  std::unordered_map<int32_t, Route> mRoutes;
  int32_t mLastId = 0;
  Route* mLast = nullptr;  // the route of mLastId (the map's nodes stay put)
};

}  // namespace quorvel::xp
