/*
 * Times a wait from construction to the first end() call and traces it as one line.
 */
#include "platform/runtime/TimedWait.h"

#include <utility>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace platform::runtime {

TimedWait::TimedWait(std::string what) : mWhat(std::move(what)) {
  // With no runtime there is no clock to read, so the wait never starts and end() writes nothing.
  if (!Runtime::hasCurrent()) return;
  mStartMs = Runtime::current().clock().nowMs();
  mRunning = true;
}

void TimedWait::end(const std::string& note) {
  if (!mRunning) return;
  mRunning = false;
  const int64_t ms = Runtime::hasCurrent() ? Runtime::current().clock().nowMs() - mStartMs : 0;
  trace(line(mWhat, ms, note));
}

std::string TimedWait::line(const std::string& what, int64_t ms, const std::string& note) {
  return "wait: " + what + ", " + std::to_string(ms) + " ms" +
         (note.empty() ? "" : " (" + note + ")");
}

}  // namespace platform::runtime
