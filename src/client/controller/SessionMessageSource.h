#pragma once
#include "client/controller/MessageSource.h"

namespace quorvel::net {
class XNet;
}

namespace quorvel::controller {

// The session as the controllers see it: listeners by message class name.
class SessionMessageSource final : public MessageSource {
 public:
  explicit SessionMessageSource(net::XNet& session) : mSession(session) {}
  platform::runtime::Subscription addEventListener(const std::string& className,
                                                   Listener listener) override;

 private:
  net::XNet& mSession;
};

}  // namespace quorvel::controller
