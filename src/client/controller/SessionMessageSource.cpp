#include "client/controller/SessionMessageSource.h"

#include "client/net/XNet.h"
#include "client/xp/ProtoEvent.h"

namespace quorvel::controller {

platform::runtime::Subscription SessionMessageSource::addEventListener(const std::string& className,
                                                                       Listener listener) {
  return mSession.addEventListener(className,
                                   [fn = std::move(listener)](xp::ProtoEvent& e) { fn(e); });
}

}  // namespace quorvel::controller
