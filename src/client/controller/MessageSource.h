#pragma once
// What a controller needs of the session: listeners for decoded wire messages
// by full class name ("xp.data.User"). The session implements it; tests use a
// stand-in.
#include <cstdint>
#include <functional>
#include <string>

namespace google::protobuf {
class Message;
}

namespace quorvel::controller {

class MessageSource {
 public:
  using ListenerId = uint64_t;
  using Listener = std::function<void(const google::protobuf::Message&)>;

  virtual ~MessageSource() = default;
  virtual ListenerId addEventListener(const std::string& className, Listener listener) = 0;
  virtual void removeEventListener(ListenerId id) = 0;
};

}  // namespace quorvel::controller
