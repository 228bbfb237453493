#include "platform/display/CallLater.h"

#include <cstdint>

#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Runtime.h"

namespace platform::display {

void callLater(double seconds, std::weak_ptr<void> ownerAlive, std::function<void()> fn) {
  auto guarded = [alive = std::move(ownerAlive), fn = std::move(fn)] {
    if (alive.lock() && fn) fn();
  };
  if (auto* display = DisplayFramework::current())
    display->scheduler().delayCall(seconds, std::move(guarded));
  else
    runtime::Runtime::current().timers().setTimeout(static_cast<int64_t>(seconds * 1000),
                                                    std::move(guarded));
}

}  // namespace platform::display
