#pragma once
// Time for the whole client. The real clock reads the system; tests use the
// manual one and move it on by hand, so nothing ever sleeps.
#include <cstdint>

namespace platform::runtime {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic milliseconds: timers, frame times and receive times.
  virtual int64_t nowMs() const = 0;
  // Milliseconds since the epoch: the device's date.
  virtual int64_t epochMs() const = 0;
};

class RealClock final : public Clock {
 public:
  int64_t nowMs() const override;
  int64_t epochMs() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t startEpochMs = 1767225600000) : mEpochStart(startEpochMs) {}
  int64_t nowMs() const override { return mNow; }
  int64_t epochMs() const override { return mEpochStart + mNow; }
  void advance(int64_t ms) { mNow += ms; }
  void set(int64_t nowMs) { mNow = nowMs; }

 private:
  int64_t mNow = 0;
  int64_t mEpochStart;
};

}  // namespace platform::runtime
