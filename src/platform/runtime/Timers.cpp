#include "platform/runtime/Timers.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace platform::runtime {

TimerId Timers::setTimeout(int64_t delayMs, std::function<void()> fn) {
  TimerId id = mNextId++;
  mTimers.emplace(id, Entry{mClock.nowMs() + (delayMs < 0 ? 0 : delayMs), 0, std::move(fn)});
  return id;
}

TimerId Timers::setInterval(int64_t periodMs, std::function<void()> fn) {
  if (periodMs < 1) periodMs = 1;
  TimerId id = mNextId++;
  mTimers.emplace(id, Entry{mClock.nowMs() + periodMs, periodMs, std::move(fn)});
  return id;
}

void Timers::cancel(TimerId id) { mTimers.erase(id); }

bool Timers::isActive(TimerId id) const { return mTimers.count(id) != 0; }

void Timers::fireDue() {
  const int64_t now = mClock.nowMs();
  // Collect first: callbacks may add or cancel timers while we run them.
  std::vector<std::pair<int64_t, TimerId>> due;
  for (const auto& [id, e] : mTimers)
    if (e.due <= now) due.emplace_back(e.due, id);
  std::sort(due.begin(), due.end());
  for (const auto& [when, id] : due) {
    auto it = mTimers.find(id);
    if (it == mTimers.end()) continue;  // cancelled by an earlier callback
    std::function<void()> fn;
    if (it->second.period > 0) {
      fn = it->second.fn;
      it->second.due += it->second.period;
      if (it->second.due <= now) it->second.due = now + it->second.period;
    } else {
      fn = std::move(it->second.fn);
      mTimers.erase(it);
    }
    try {
      if (fn) fn();
    } catch (const std::exception& e) {
      trace(std::string("timer error: ") + e.what());
    } catch (...) {
      trace("timer error: unknown exception");
    }
  }
}

std::optional<int64_t> Timers::nextDueMs() const {
  std::optional<int64_t> best;
  for (const auto& [id, e] : mTimers)
    if (!best || e.due < *best) best = e.due;
  return best;
}

void Timer::startOnce(int64_t delayMs, std::function<void()> fn) {
  stop();
  mId = Runtime::current().timers().setTimeout(delayMs, std::move(fn));
}

void Timer::startRepeating(int64_t periodMs, std::function<void()> fn) {
  stop();
  mId = Runtime::current().timers().setInterval(periodMs, std::move(fn));
}

void Timer::stop() {
  if (mId != 0 && Runtime::hasCurrent()) Runtime::current().timers().cancel(mId);
  mId = 0;
}

bool Timer::running() const {
  return mId != 0 && Runtime::hasCurrent() && Runtime::current().timers().isActive(mId);
}

}  // namespace platform::runtime
