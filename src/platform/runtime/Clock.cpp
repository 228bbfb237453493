/*
 * Reads time through std::chrono: the steady clock, which changes to the system's date never move,
 * and the system clock for dates.
 */
#include "platform/runtime/Clock.h"

#include <chrono>

namespace platform::runtime {

int64_t RealClock::nowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t RealClock::epochMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform::runtime
