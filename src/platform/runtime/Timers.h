#pragma once
// Platform timers in milliseconds. They run on the main loop whether or not
// the display framework is started. Timers fire in order of due time, then of
// creation; a callback that throws is traced and dropped, and the other
// timers go on. Due times sit in a heap, so a turn of the loop costs
// O(log n) per timer that fires, not a visit of every pending timer.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Subscription.h"

namespace platform::runtime {

class Timers {
 public:
  explicit Timers(const Clock& clock);
  ~Timers();
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  // One-shot after delayMs (0 means at the next turn of the loop). Resetting
  // the subscription cancels it; detach() lets it fire on its own.
  Subscription setTimeout(int64_t delayMs, std::function<void()> fn);
  // Repeats every periodMs (at least 1 ms) until cancelled.
  Subscription setInterval(int64_t periodMs, std::function<void()> fn);

  // Fires every timer due by now, earliest first; a timer due exactly now
  // fires. A repeating timer fires at most once per call, and a timer added
  // by a callback waits for the next call.
  void fireDue();
  std::optional<int64_t> nextDueMs() const;
  size_t pending() const;

 private:
  struct Core;
  struct Entry;
  Subscription schedule(int64_t due, int64_t period, std::function<void()> fn);

  const Clock& mClock;
  std::shared_ptr<Core> mCore;
};

// A timer owned by an object: cancelled when restarted, stopped or destroyed.
class Timer {
 public:
  void startOnce(int64_t delayMs, std::function<void()> fn);
  void startRepeating(int64_t periodMs, std::function<void()> fn);
  void stop() { mSubscription.reset(); }
  bool running() const { return mSubscription.active(); }

 private:
  Subscription mSubscription;
};

}  // namespace platform::runtime
