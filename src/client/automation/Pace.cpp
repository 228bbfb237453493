#include "client/automation/Pace.h"

#include <algorithm>

namespace quorvel::automation {

void Pace::start(int64_t clientMs, Wall wall) {
  mAnchorClientMs = clientMs;
  mAnchorWall = wall;
}

std::chrono::microseconds Pace::sleepFor(int64_t clientMs, Wall wall) {
  using std::chrono::microseconds;
  const int64_t wallUs = std::chrono::duration_cast<microseconds>(wall - mAnchorWall).count();
  // Client microseconds allowed by now, counted from the anchor.
  const int64_t allowedUs = mAnchorClientMs * 1000 + wallUs * mRatio;
  const int64_t clientUs = clientMs * 1000;
  if (allowedUs - clientUs > MaxLeadMs * 1000) {
    // Behind by more than the lead kept: what is past it is let go.
    mAnchorClientMs = clientMs + MaxLeadMs;
    mAnchorWall = wall;
    return microseconds(0);
  }
  if (clientUs <= allowedUs) return microseconds(0);
  return std::min<microseconds>(microseconds((clientUs - allowedUs) / mRatio), MaxSleep);
}

}  // namespace quorvel::automation
