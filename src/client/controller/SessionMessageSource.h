#pragma once
#include "client/controller/MessageSource.h"

namespace quorvel::net {
class XNet;
}

namespace quorvel::controller {

// The session as the controllers see it: listeners by message class name,
// and for its end.
class SessionMessageSource final : public MessageSource {
 public:
  explicit SessionMessageSource(net::XNet& session) : mSession(session) {}
  platform::runtime::Subscription addEventListener(const std::string& className,
                                                   Listener listener) override;
  platform::runtime::Subscription addSessionEndListener(std::function<void()> listener) override;

 private:
  net::XNet& mSession;
};

}  // namespace quorvel::controller
