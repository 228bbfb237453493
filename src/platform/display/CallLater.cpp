#include "platform/display/CallLater.h"

#include <cstdint>

#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Runtime.h"

namespace platform::display {

platform::runtime::Subscription callLater(double seconds, std::function<void()> fn) {
  if (auto* display = DisplayFramework::current())
    return display->scheduler().delayCall(seconds, std::move(fn));
  return runtime::Runtime::current().timers().setTimeout(static_cast<int64_t>(seconds * 1000),
                                                         std::move(fn));
}

}  // namespace platform::display
