#include "platform/display/CallLater.h"

#include <algorithm>
#include <cstdint>

#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Runtime.h"

namespace platform::display {

platform::runtime::Subscription callLater(double seconds, std::function<void()> fn) {
  // A broken delay (NaN, negative) means at once; a huge one stays in range.
  if (!(seconds > 0)) seconds = 0;
  seconds = std::min(seconds, 1e12);
  if (auto* display = DisplayFramework::current())
    return display->scheduler().delayCall(seconds, std::move(fn));
  return runtime::Runtime::current().timers().setTimeout(static_cast<int64_t>(seconds * 1000),
                                                         std::move(fn));
}

}  // namespace platform::display
