#pragma once
// Platform timers in milliseconds. They run on the main loop whether or not
// the display framework is started. A callback that throws is traced and
// dropped; the other timers go on.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "platform/runtime/Clock.h"

namespace platform::runtime {

using TimerId = uint64_t;

class Timers {
 public:
  explicit Timers(const Clock& clock) : mClock(clock) {}

  // One-shot after delayMs (0 means at the next turn of the loop).
  TimerId setTimeout(int64_t delayMs, std::function<void()> fn);
  // Repeats every periodMs (at least 1 ms) until cancelled.
  TimerId setInterval(int64_t periodMs, std::function<void()> fn);
  // Cancelling an unknown or finished timer does nothing.
  void cancel(TimerId id);
  bool isActive(TimerId id) const;

  // Fires every timer due by now, earliest first; a timer due exactly now
  // fires. A repeating timer fires at most once per call.
  void fireDue();
  std::optional<int64_t> nextDueMs() const;
  size_t pending() const { return mTimers.size(); }

 private:
  struct Entry {
    int64_t due;
    int64_t period;  // 0 for one-shot
    std::function<void()> fn;
  };
  const Clock& mClock;
  TimerId mNextId = 1;
  std::map<TimerId, Entry> mTimers;
};

// A timer owned by an object: cancelled when restarted, stopped or destroyed.
class Timer {
 public:
  Timer() = default;
  ~Timer() { stop(); }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void startOnce(int64_t delayMs, std::function<void()> fn);
  void startRepeating(int64_t periodMs, std::function<void()> fn);
  void stop();
  bool running() const;

 private:
  TimerId mId = 0;
};

}  // namespace platform::runtime
