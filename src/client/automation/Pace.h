#pragma once
// How long a waiting step sleeps on a manual clock: the client's time may
// run at most Ratio times as fast as the wall clock. Wall time that a slow
// stretch of the loop leaves unused (a long start-up, a heavy frame) is
// kept only up to MaxLeadMs of client time, so that the clock never bursts
// ahead afterwards: a server across a socket always gets wall time in
// proportion to the client time that passes, and a request's client-side
// timeout cannot run out in a burst of fast turns.
#include <chrono>
#include <cstdint>

namespace quorvel::automation {

class Pace {
 public:
  using Wall = std::chrono::steady_clock::time_point;
  static constexpr int64_t MaxLeadMs = 250;
  static constexpr std::chrono::milliseconds MaxSleep{20};

  explicit Pace(int64_t ratio) : mRatio(ratio) {}

  // A step begins: the client's time and the wall clock now.
  void start(int64_t clientMs, Wall wall);
  // What to sleep at the end of this turn (at most MaxSleep).
  std::chrono::microseconds sleepFor(int64_t clientMs, Wall wall);

 private:
  int64_t mRatio;
  // The client time the pace allows at mAnchorWall.
  int64_t mAnchorClientMs = 0;
  Wall mAnchorWall{};
};

}  // namespace quorvel::automation
