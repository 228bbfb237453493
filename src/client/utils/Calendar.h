#pragma once
// Calendar dates and times of day on the server's clock. Every function takes
// the time it works on (milliseconds since the epoch, usually the estimated
// server time) and never reads the device's clock, which may be far off.
// Dates are read in one local time zone: the device's, or one set by name.
//
// Days are counted as calendar dates, not as 24-hour spans: the day on which
// clocks go forward has 23 hours and the day they go back 25, and a day a
// zone skips is still counted as passed.
//
// The zone is the C library's local zone (TZ), so setting one sets it for
// the whole process; the client runs on one thread.
#include <cstdint>
#include <string>

namespace quorvel::utils {

class Calendar {
 public:
  static constexpr int64_t DayMs = 86400000;

  // Times outside years 1 to 9999 (UTC) are traced and taken at the nearer
  // end of that span.
  static constexpr int64_t MinTimeMs = -62135596800000;  // 0001-01-01T00:00:00Z
  static constexpr int64_t MaxTimeMs = 253402300799999;  // 9999-12-31T23:59:59.999Z

  // Reads dates in the named zone of the zone database ("Europe/Berlin",
  // "Asia/Shanghai", "UTC"); an empty name goes back to the device's zone.
  // A name the database does not hold is traced and refused (false), and the
  // zone stays as it was.
  static bool setTimeZone(const std::string& name);
  // The name set last; empty for the device's zone.
  static const std::string& timeZone();

  // The first instant of the local date of the time: its midnight, or where
  // that date begins when the clocks skip midnight.
  static int64_t localMidnight(int64_t timeMs);

  // Calendar days from the local date of `fromMs` to that of `toMs`: 0 on
  // the same date, 1 from any time of one date to any time of the next
  // (23- and 25-hour days included), negative when `toMs` is on an earlier
  // date.
  static int64_t daysBetween(int64_t fromMs, int64_t toMs);

  // The first instant after `afterMs` (strictly) at which the local clock
  // shows hour:minute, as for a daily reset at 23:00. When the clocks skip
  // that time on a date, its place that date is where the clocks go on to
  // (the skipped span's length later); when they show it twice, the earlier
  // showing after `afterMs` counts. An hour outside 0-23 or a minute outside
  // 0-59 is traced and taken at the nearer end.
  static int64_t nextLocalTime(int64_t afterMs, int hour, int minute = 0);
};

}  // namespace quorvel::utils
