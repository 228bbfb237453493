#pragma once
// What a controller needs of the session: listeners for decoded wire messages
// by full class name ("xp.data.User"), each told the message and its receive time. The session implements it; tests use a
// stand-in.
#include <cstdint>
#include <functional>
#include <string>

namespace quorvel::xp {
class ProtoEvent;
}

namespace quorvel::controller {

class MessageSource {
 public:
  using ListenerId = uint64_t;
  using Listener = std::function<void(const xp::ProtoEvent&)>;

  virtual ~MessageSource() = default;
  virtual ListenerId addEventListener(const std::string& className, Listener listener) = 0;
  virtual void removeEventListener(ListenerId id) = 0;
};

}  // namespace quorvel::controller
