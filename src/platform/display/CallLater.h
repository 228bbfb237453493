#pragma once
// Runs fn after a delay in seconds on the frame scheduler when the display
// framework exists (so it waits while the framework is stopped), otherwise on
// a platform timer. Resetting the subscription cancels the call.
#include <functional>

#include "platform/runtime/Subscription.h"

namespace platform::display {

platform::runtime::Subscription callLater(double seconds, std::function<void()> fn);

}  // namespace platform::display
