// Calendar dates on the server's clock: local midnights, days counted as
// dates across 23- and 25-hour days, skipped and repeated midnights, the next
// local time of day, and the zone setting.
#include "client/utils/Calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/runtime/Trace.h"

namespace {
using platform::runtime::TraceCapture;
using quorvel::utils::Calendar;
namespace chr = std::chrono;

// An instant written as its UTC date and time.
int64_t utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0,
            int ms = 0) {
  const chr::sys_days date = chr::year(year) / chr::month(month) / chr::day(day);
  const auto at =
      date + chr::hours(hour) + chr::minutes(minute) + chr::seconds(second) + chr::milliseconds(ms);
  return chr::duration_cast<chr::milliseconds>(at.time_since_epoch()).count();
}

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::runtime::setTraceToStderr(false);
    mZone = Calendar::timeZone();
  }
  void TearDown() override {
    Calendar::setTimeZone(mZone);
    platform::runtime::setTraceToStderr(true);
  }
  void zone(const std::string& name) { ASSERT_TRUE(Calendar::setTimeZone(name)) << name; }

 private:
  std::string mZone;
};

TEST_F(CalendarTest, LocalMidnightIsTheFirstInstantOfTheLocalDate) {
  struct Case {
    const char* what;
    const char* zone;
    int64_t time, midnight;
  };
  const Case cases[] = {
      {"no summer time", "Asia/Shanghai", utc(2024, 6, 15, 3, 0), utc(2024, 6, 14, 16, 0)},
      {"the last millisecond of a date", "Asia/Shanghai", utc(2024, 6, 15, 15, 59, 59, 999),
       utc(2024, 6, 14, 16, 0)},
      {"midnight itself", "Asia/Shanghai", utc(2024, 6, 14, 16, 0), utc(2024, 6, 14, 16, 0)},
      {"before 1970, a millisecond before a midnight", "UTC", -1, utc(1969, 12, 31)},
      {"far from any device clock", "Asia/Shanghai", utc(2099, 1, 1, 12, 0), utc(2098, 12, 31, 16)},
      {"the 23-hour day, after the change", "Europe/Berlin", utc(2024, 3, 31, 10, 0),
       utc(2024, 3, 30, 23, 0)},
      {"the day after it", "Europe/Berlin", utc(2024, 4, 1, 10, 0), utc(2024, 3, 31, 22, 0)},
      {"the 25-hour day, in its last hour", "Europe/Berlin", utc(2024, 10, 27, 22, 30),
       utc(2024, 10, 26, 22, 0)},
      {"New York's 23-hour day", "America/New_York", utc(2024, 3, 10, 20, 0),
       utc(2024, 3, 10, 5, 0)},
      {"New York's 25-hour day", "America/New_York", utc(2024, 11, 4, 4, 30),
       utc(2024, 11, 3, 4, 0)},
      // Clocks went from 23:59:59 to 01:00: the date begins at 01:00.
      {"midnight skipped", "America/Sao_Paulo", utc(2018, 11, 4, 15, 0), utc(2018, 11, 4, 3, 0)},
      // Clocks went from 00:59:59 back to 00:00: the first showing counts.
      {"midnight shown twice, read in the second", "America/Havana", utc(2023, 11, 5, 5, 30),
       utc(2023, 11, 5, 4, 0)},
  };
  for (const Case& c : cases) {
    zone(c.zone);
    EXPECT_EQ(Calendar::localMidnight(c.time), c.midnight) << c.what;
  }
}

TEST_F(CalendarTest, DaysBetweenCountsCalendarDatesNotSpansOf24Hours) {
  struct Case {
    const char* what;
    const char* zone;
    int64_t from, to, days;
  };
  const Case cases[] = {
      {"the same date", "Asia/Shanghai", utc(2024, 6, 14, 16, 0), utc(2024, 6, 15, 15, 59, 59, 999),
       0},
      {"a millisecond over midnight", "Asia/Shanghai", utc(2024, 6, 15, 15, 59, 59, 999),
       utc(2024, 6, 15, 16, 0), 1},
      {"backwards", "Asia/Shanghai", utc(2024, 6, 18, 1, 0), utc(2024, 6, 15, 1, 0), -3},
      // 00:00 to 00:00 across the 23-hour day: 23 hours, one date.
      {"across the 23-hour day", "Europe/Berlin", utc(2024, 3, 30, 23, 0), utc(2024, 3, 31, 22, 0),
       1},
      {"three dates over the spring change", "Europe/Berlin", utc(2024, 3, 30, 12, 0),
       utc(2024, 4, 2, 9, 0), 3},
      // 00:00 to 23:59 on the 25-hour day: more than 24 hours, the same date.
      {"within the 25-hour day", "Europe/Berlin", utc(2024, 10, 26, 22, 0),
       utc(2024, 10, 27, 22, 59, 59, 999), 0},
      {"across the 25-hour day", "Europe/Berlin", utc(2024, 10, 26, 22, 0),
       utc(2024, 10, 27, 23, 0), 1},
      {"New York's spring change", "America/New_York", utc(2024, 3, 10, 5, 0),
       utc(2024, 3, 11, 4, 0), 1},
      {"New York's autumn change", "America/New_York", utc(2024, 11, 3, 4, 0),
       utc(2024, 11, 4, 4, 59), 0},
      {"a second across a skipped midnight", "America/Sao_Paulo", utc(2018, 11, 4, 2, 59, 59),
       utc(2018, 11, 4, 3, 0), 1},
      // 30 December 2011 never happened in Samoa: 24 hours, two dates.
      {"across a skipped date", "Pacific/Apia", utc(2011, 12, 29, 22, 0), utc(2011, 12, 30, 22, 0),
       2},
      {"years apart", "UTC", utc(1990, 1, 1), utc(2100, 1, 1), 40177},
  };
  for (const Case& c : cases) {
    zone(c.zone);
    EXPECT_EQ(Calendar::daysBetween(c.from, c.to), c.days) << c.what;
  }
  // The day count of two midnights, as a rule that counts days from a
  // creation time reads it, is whole on the short and the long day alike.
  zone("Europe/Berlin");
  for (int64_t created : {utc(2024, 3, 30, 20, 0), utc(2024, 10, 26, 20, 0)}) {
    const int64_t now = created + 2 * Calendar::DayMs;
    EXPECT_EQ(Calendar::daysBetween(created, now), 2) << created;
    EXPECT_EQ(Calendar::daysBetween(Calendar::localMidnight(created), Calendar::localMidnight(now)),
              2);
  }
}

TEST_F(CalendarTest, NextLocalTimeIsTheFirstShowingStrictlyAfter) {
  struct Case {
    const char* what;
    const char* zone;
    int64_t after;
    int hour, minute;
    int64_t next;
  };
  const Case cases[] = {
      {"later the same day", "Asia/Shanghai", utc(2024, 6, 15, 2, 0), 23, 0,
       utc(2024, 6, 15, 15, 0)},
      {"a millisecond before", "Asia/Shanghai", utc(2024, 6, 15, 14, 59, 59, 999), 23, 0,
       utc(2024, 6, 15, 15, 0)},
      {"exactly then: the next day's", "Asia/Shanghai", utc(2024, 6, 15, 15, 0), 23, 0,
       utc(2024, 6, 16, 15, 0)},
      {"across the 23-hour day", "Europe/Berlin", utc(2024, 3, 30, 22, 30), 23, 0,
       utc(2024, 3, 31, 21, 0)},
      {"on the 25-hour day", "Europe/Berlin", utc(2024, 10, 27, 0, 30), 23, 0,
       utc(2024, 10, 27, 22, 0)},
      {"across New York's autumn change", "America/New_York", utc(2024, 11, 3, 3, 30), 23, 0,
       utc(2024, 11, 4, 4, 0)},
      // 01:30 came twice that night: after the first, the second is next.
      {"a time shown twice, after its first showing", "America/New_York", utc(2024, 11, 3, 5, 45),
       1, 30, utc(2024, 11, 3, 6, 30)},
      {"a time shown twice, before both", "America/New_York", utc(2024, 11, 3, 4, 0), 1, 30,
       utc(2024, 11, 3, 5, 30)},
      // 02:30 did not come: the clocks went from 02:00 to 03:00.
      {"a skipped time", "Europe/Berlin", utc(2024, 3, 30, 23, 0), 2, 30, utc(2024, 3, 31, 1, 30)},
      {"midnight", "Europe/Berlin", utc(2024, 3, 31, 10, 0), 0, 0, utc(2024, 3, 31, 22, 0)},
  };
  for (const Case& c : cases) {
    zone(c.zone);
    EXPECT_EQ(Calendar::nextLocalTime(c.after, c.hour, c.minute), c.next) << c.what;
  }
}

TEST_F(CalendarTest, BadInputIsTracedAndTakenAtTheNearestEnd) {
  zone("UTC");
  TraceCapture traces;
  EXPECT_EQ(Calendar::localMidnight(INT64_MAX), utc(9999, 12, 31));
  EXPECT_EQ(Calendar::localMidnight(INT64_MIN), utc(1, 1, 1));
  EXPECT_EQ(Calendar::daysBetween(INT64_MIN, INT64_MAX), 3652058);
  EXPECT_EQ(traces.count("is outside years 1 to 9999"), 4u);
  // The ends in zones far east and west of UTC, where the local date is
  // beyond year 9999 or before year 1, still convert.
  zone("Pacific/Kiritimati");
  EXPECT_EQ(Calendar::localMidnight(INT64_MAX), utc(9999, 12, 31, 10, 0));
  zone("Pacific/Pago_Pago");
  const int64_t first = Calendar::localMidnight(INT64_MIN);
  EXPECT_LE(first, Calendar::MinTimeMs);  // a midnight of year 0 there
  EXPECT_GT(first, Calendar::MinTimeMs - Calendar::DayMs);
  traces.clear();
  zone("Asia/Shanghai");
  EXPECT_EQ(Calendar::nextLocalTime(utc(2024, 6, 15, 2, 0), 24, 0), utc(2024, 6, 15, 15, 0));
  EXPECT_EQ(Calendar::nextLocalTime(utc(2024, 6, 15, 2, 0), -1, 75), utc(2024, 6, 15, 16, 59));
  EXPECT_EQ(traces.count("is outside 0:00 to 23:59"), 2u);
}

TEST_F(CalendarTest, ZoneNamesOutsideTheDatabaseAreRefused) {
  zone("Europe/Berlin");
  TraceCapture traces;
  for (const char* name : {"Mars/Olympus_Mons", "Europe", "../../etc/passwd", "/etc/localtime",
                           "Europe/Berlin ", "CET-1CEST,M3.5.0,M10.5.0/3", ".hidden"}) {
    EXPECT_FALSE(Calendar::setTimeZone(name)) << name;
    EXPECT_EQ(Calendar::timeZone(), "Europe/Berlin") << name;
  }
  EXPECT_EQ(traces.count("the zone stays \"Europe/Berlin\""), 7u);
  // Dates are still read in the zone that stayed.
  EXPECT_EQ(Calendar::localMidnight(utc(2024, 6, 15, 12, 0)), utc(2024, 6, 14, 22, 0));
}

TEST_F(CalendarTest, AnEmptyZoneGoesBackToTheDevicesOwn) {
  const char* before = std::getenv("TZ");
  const std::optional<std::string> deviceTz =
      before ? std::optional<std::string>(before) : std::nullopt;
  zone("Asia/Tokyo");
  EXPECT_EQ(Calendar::timeZone(), "Asia/Tokyo");
  zone("");
  EXPECT_EQ(Calendar::timeZone(), "");
  const char* after = std::getenv("TZ");
  EXPECT_EQ(after ? std::optional<std::string>(after) : std::nullopt, deviceTz);
}

}  // namespace
