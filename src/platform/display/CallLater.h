#pragma once
// Runs fn after a delay in seconds on the frame scheduler when the display
// framework exists (so it waits while the framework is stopped), otherwise on
// a platform timer; never once the owner's alive flag is gone.
#include <functional>
#include <memory>

namespace platform::display {

void callLater(double seconds, std::weak_ptr<void> ownerAlive, std::function<void()> fn);

}  // namespace platform::display
