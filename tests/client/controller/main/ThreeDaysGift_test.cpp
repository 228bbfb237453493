// The three-days gift's rules: whole calendar days since the creation on the
// server's clock (across midnight and across a clock change), which gift is
// claimable or locked, and the days left on the button.
#include "client/controller/main/ThreeDaysGift.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "client/Constants.h"
#include "client/utils/Calendar.h"

namespace quorvel::controller::main {
namespace {
namespace chr = std::chrono;
using utils::Calendar;

int64_t utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
  const chr::sys_days date = chr::year(year) / chr::month(month) / chr::day(day);
  return chr::duration_cast<chr::milliseconds>(
             (date + chr::hours(hour) + chr::minutes(minute)).time_since_epoch())
      .count();
}

struct ThreeDaysGiftTest : ::testing::Test {
  void SetUp() override {
    zone = Calendar::timeZone();
    ASSERT_TRUE(Calendar::setTimeZone("Europe/Berlin"));
  }
  void TearDown() override { Calendar::setTimeZone(zone); }
  std::string zone;
};

TEST_F(ThreeDaysGiftTest, DaysAreCalendarDatesOnTheServersClock) {
  struct Case {
    const char* what;
    int64_t created, now, days;
    int left;
  } cases[] = {
      {"the creation day", utc(2026, 6, 1, 6), utc(2026, 6, 1, 20), 0, 3},
      // 23:59 and 00:01 local (UTC+2 in summer)
      {"created a minute before midnight, opened two minutes later", utc(2026, 6, 1, 21, 59),
       utc(2026, 6, 1, 22, 1), 1, 2},
      // the clocks go forward on 29 March: a day of 23 hours is still a day
      {"across the day the clocks go forward", utc(2026, 3, 28, 22, 30), utc(2026, 3, 29, 21, 30),
       1, 2},
      // and back on 25 October: 25 hours, one day
      {"across the day the clocks go back", utc(2026, 10, 24, 21), utc(2026, 10, 25, 22, 30), 1, 2},
      {"three days later", utc(2026, 6, 1, 6), utc(2026, 6, 4, 6), 3, 0},
      {"long after", utc(2026, 6, 1, 6), utc(2026, 9, 1, 6), 92, 0},
      // a clock behind the server's (before its first sample): the gift
      // never has more than its three days left
      {"a creation a day ahead of the clock", utc(2026, 6, 2, 6), utc(2026, 6, 1, 6), -1, 3},
      {"a creation a year ahead of the clock", utc(2026, 12, 27, 20), utc(2026, 1, 1, 0), -360, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(giftDayCount(c.created, c.now), c.days);
    EXPECT_EQ(giftDaysLeft(c.days), c.left);
  }
}

TEST_F(ThreeDaysGiftTest, OnlyTheFirstGiftNotTakenIsClaimableOnceItsDayHasCome) {
  struct Case {
    const char* what;
    int oneOff;
    int64_t days;
    // active and lock of gifts 1 to 3
    bool active[3], lock[3];
  } cases[] = {
      {"created today, nothing taken", 0, 0, {true, false, false}, {false, true, true}},
      {"next day, gift 1 taken", 1, 1, {false, true, false}, {false, false, true}},
      {"next day, gift 1 not taken", 0, 1, {true, false, false}, {false, false, true}},
      {"three days on, gifts 1 and 2 taken", 3, 3, {false, false, true}, {false, false, false}},
      {"a day count below 0 locks gifts 2 and 3", 0, -1, {true, false, false}, {false, true, true}},
      {"all taken", 7, 5, {false, false, false}, {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto states = giftStates(c.oneOff, c.days);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(states[i].active, c.active[i]) << i;
      EXPECT_EQ(states[i].lock, c.lock[i]) << i;
    }
  }
  EXPECT_TRUE(giftButtonShown(0));
  EXPECT_TRUE(giftButtonShown(3 | 8 | 16));
  EXPECT_FALSE(giftButtonShown(7));
  EXPECT_FALSE(giftButtonShown(7 | 16));
}

}  // namespace
}  // namespace quorvel::controller::main
