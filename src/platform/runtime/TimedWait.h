#pragma once
// A wait of the start-up, named in the trace when it ends: one line saying
// what was waited for and how long it took on the runtime's clock
// ("wait: the splash pictures, 4150 ms"), so that the time from the start
// to the login screen reads off the trace wait by wait. A wait that never
// ends (its owner gone first) writes nothing.
#include <cstdint>
#include <string>

namespace platform::runtime {

class TimedWait {
 public:
  TimedWait() = default;
  // Starts now, on the current runtime's clock.
  explicit TimedWait(std::string what);
  // Writes the line, with a note after the time when given; once.
  void end(const std::string& note = {});
  bool running() const { return mRunning; }
  // What the trace line of a wait says.
  static std::string line(const std::string& what, int64_t ms, const std::string& note = {});

 private:
  std::string mWhat;
  int64_t mStartMs = 0;
  bool mRunning = false;
};

}  // namespace platform::runtime
