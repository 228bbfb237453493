#pragma once
// The rules of the three-days gift: the calendar days since the lord's
// creation on the server's clock, which gift can be claimed and which are
// locked, and the days left on the resource bar's button.
#include <array>
#include <cstdint>

namespace quorvel::controller::main {

// Whole local calendar days from the creation's date to the server time's,
// whatever the length of the days between (23 or 25 hours across a clock
// change); negative when the creation's date is later.
int64_t giftDayCount(int64_t createTime, int64_t serverTime);

struct GiftState {
  bool taken = false;
  bool active = false;  // claimable now
  bool lock = false;    // its day has not come
};
// At most one claimable: the first not taken, once its day has come.
std::array<GiftState, 3> giftStates(int oneOff, int64_t dayCount);
// The button shows until all three gifts are taken.
bool giftButtonShown(int oneOff);
// 3 on the creation day, one less each later day, never below 0 nor above 3.
int giftDaysLeft(int64_t dayCount);

}  // namespace quorvel::controller::main
