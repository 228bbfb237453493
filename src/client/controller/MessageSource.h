#pragma once
// What a controller needs of the session: listeners for decoded wire messages
// by full class name ("xp.data.User"), each told the message and its receive
// time, and the end of the session. The session implements it; tests use a
// stand-in. The subscription returned removes the listener and outlives the
// source safely.
#include <functional>
#include <string>

#include "platform/runtime/Subscription.h"

namespace quorvel::xp {
class ProtoEvent;
}

namespace quorvel::controller {

class MessageSource {
 public:
  using Listener = std::function<void(const xp::ProtoEvent&)>;

  virtual ~MessageSource() = default;
  virtual platform::runtime::Subscription addEventListener(const std::string& className,
                                                           Listener listener) = 0;
  // Told when the session ends for good (dropped, no try left): what was
  // sent on it gets no answer. A source whose session never ends never tells.
  virtual platform::runtime::Subscription addSessionEndListener(std::function<void()>) {
    return {};
  }
};

}  // namespace quorvel::controller
