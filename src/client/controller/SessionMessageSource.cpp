/*
 * Passes the controllers' listener registrations on to the session and hands the resulting
 * subscriptions back to the caller.
 */
#include "client/controller/SessionMessageSource.h"

#include <utility>

#include "client/net/XNet.h"
#include "client/xp/ProtoEvent.h"

namespace quorvel::controller {

platform::runtime::Subscription SessionMessageSource::addEventListener(const std::string& className,
                                                                       Listener listener) {
  // The lambda takes the listener over by move, so it stays callable for as long as the session
  // keeps the lambda.
  return mSession.addEventListener(className,
                                   [fn = std::move(listener)](xp::ProtoEvent& e) { fn(e); });
}

platform::runtime::Subscription SessionMessageSource::addSessionEndListener(
    std::function<void()> listener) {
  return mSession.addSessionEndListener(std::move(listener));
}

}  // namespace quorvel::controller
