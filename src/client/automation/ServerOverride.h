#pragma once
// The server that the command line names (--server HOST:PORT): an entry put
// first in the system model's server list and made the current server,
// whichever list the client reads, the packaged one or a fetched one.
//
// Each time the list is built again (the entries are replaced whole), the
// entry goes back in first and becomes current once more; between builds the
// player's own choice of a server stands.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Subscription.h"

namespace quorvel::model {
class ServerModel;
class SystemModel;
}  // namespace quorvel::model

namespace quorvel::automation {

struct ServerAddress {
  std::string host;
  int32_t port = 0;

  // "HOST:PORT": a host without blanks or colons (a bracketed IPv6 address
  // may hold colons) and a port from 1 to 65535; none otherwise.
  static std::optional<ServerAddress> parse(const std::string& text);
  std::string text() const;
};

class ServerOverride {
 public:
  // The entry's sub-model name: it sorts before the "server0", "server1" ...
  // of a list that has been read.
  static constexpr const char* EntryName = "server-command-line";

  // model: where the list lives; default: the running game's system model,
  // once it exists.
  ServerOverride(platform::runtime::Runtime& runtime, ServerAddress address,
                 std::function<std::shared_ptr<model::SystemModel>()> model = nullptr);
  ~ServerOverride();
  ServerOverride(const ServerOverride&) = delete;
  ServerOverride& operator=(const ServerOverride&) = delete;

  // Puts the entry in when the list lacks it; true when it did. The loop
  // calls it every turn.
  bool apply();

 private:
  platform::runtime::Runtime& mRuntime;
  ServerAddress mAddress;
  std::function<std::shared_ptr<model::SystemModel>()> mModel;
  platform::runtime::Subscription mPoller;
};

}  // namespace quorvel::automation
