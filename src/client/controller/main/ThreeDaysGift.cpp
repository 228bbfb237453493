#include "client/controller/main/ThreeDaysGift.h"

#include <algorithm>

#include "client/Constants.h"
#include "client/utils/Calendar.h"
#include "client/utils/SaturateCast.h"

namespace quorvel::controller::main {

namespace {
constexpr int kBits[3] = {Constants::UserOneOff_ThreeDaysGift1,
                          Constants::UserOneOff_ThreeDaysGift2,
                          Constants::UserOneOff_ThreeDaysGift3};
}

int64_t giftDayCount(int64_t createTime, int64_t serverTime) {
  return utils::Calendar::daysBetween(createTime, serverTime);
}

std::array<GiftState, 3> giftStates(int oneOff, int64_t dayCount) {
  std::array<GiftState, 3> out;
  bool earlierWaits = false;
  for (int i = 0; i < 3; ++i) {
    GiftState& s = out[static_cast<size_t>(i)];
    if (oneOff & kBits[i]) {
      s.taken = true;
      continue;
    }
    // Gift i comes on the i-th day after the creation's; the first is never locked.
    s.lock = i > 0 && dayCount < i;
    s.active = !earlierWaits && !s.lock;
    earlierWaits = true;
  }
  return out;
}

bool giftButtonShown(int oneOff) {
  const int all = kBits[0] | kBits[1] | kBits[2];
  return (oneOff & all) != all;
}

int giftDaysLeft(int64_t dayCount) {
  // The calendar keeps day counts within years 1 to 9999: no overflow here.
  // A creation dated after the clock (a clock not yet set by the server's)
  // still leaves the gift no more than its three days.
  return utils::saturate_cast<int>(std::clamp<int64_t>(int64_t{3} - dayCount, 0, 3));
}

}  // namespace quorvel::controller::main
