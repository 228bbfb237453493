#include "client/utils/Calendar.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/runtime/Trace.h"

namespace quorvel::utils {
namespace {
using platform::runtime::trace;
namespace chr = std::chrono;

// The zone set by name, and the TZ that the process started with (none when
// it had no TZ), kept from the first change so that "" can put it back.
std::string& zoneName() {
  static std::string name;
  return name;
}
struct DeviceZone {
  bool kept = false;
  std::optional<std::string> tz;
};
DeviceZone& deviceZone() {
  static DeviceZone zone;
  return zone;
}

std::string shownZone(const std::string& name) {
  return name.empty() ? "the device's" : "\"" + name + "\"";
}

// Whether the zone database holds the name: a relative path of plain
// components naming a compiled zone file ("TZif" first).
bool zoneExists(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.size() > 255) return false;
  bool componentStart = true;
  for (char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '+' || c == '/';
    if (!plain || (componentStart && (c == '/' || c == '-'))) return false;
    componentStart = c == '/';
  }
  const char* dir = std::getenv("TZDIR");
  const std::filesystem::path path =
      std::filesystem::path(dir && *dir ? dir : "/usr/share/zoneinfo") / name;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  return in.read(magic, sizeof magic) && std::string_view(magic, sizeof magic) == "TZif";
}

int64_t inCalendar(int64_t timeMs) {
  if (timeMs >= Calendar::MinTimeMs && timeMs <= Calendar::MaxTimeMs) return timeMs;
  trace("Calendar: time " + std::to_string(timeMs) +
        " ms is outside years 1 to 9999 and is taken at that span's end");
  return std::clamp(timeMs, Calendar::MinTimeMs, Calendar::MaxTimeMs);
}

// Whole seconds at or before the time.
time_t secondsOf(int64_t timeMs) {
  return static_cast<time_t>(timeMs >= 0 ? timeMs / 1000 : -((-timeMs + 999) / 1000));
}

// Local date and time of a second in years 1 to 9999 (and a few days
// either side), which the C library always converts.
std::tm local(time_t seconds) {
  std::tm t{};
  localtime_r(&seconds, &t);
  return t;
}

chr::sys_days dateOf(const std::tm& t) {
  return chr::sys_days(chr::year(t.tm_year + 1900) /
                       chr::month(static_cast<unsigned>(t.tm_mon + 1)) /
                       chr::day(static_cast<unsigned>(t.tm_mday)));
}

// The instant at which the local clock shows the wall time on the date,
// given whether summer time is in force then (-1: let the library choose).
time_t wallTime(chr::sys_days date, int hour, int minute, int isDst) {
  const chr::year_month_day ymd(date);
  std::tm t{};
  t.tm_year = static_cast<int>(ymd.year()) - 1900;
  t.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
  t.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = isDst;
  return std::mktime(&t);
}

bool shows(time_t at, chr::sys_days date, int hour, int minute) {
  const std::tm t = local(at);
  return dateOf(t) == date && t.tm_hour == hour && t.tm_min == minute && t.tm_sec == 0;
}
}  // namespace

bool Calendar::setTimeZone(const std::string& name) {
  if (name == zoneName()) return true;
  if (!name.empty() && !zoneExists(name)) {
    trace("Calendar: no time zone \"" + name + "\" in the zone database; the zone stays " +
          shownZone(zoneName()));
    return false;
  }
  DeviceZone& device = deviceZone();
  if (!device.kept) {
    if (const char* tz = std::getenv("TZ")) device.tz = tz;
    device.kept = true;
  }
  if (!name.empty())
    setenv("TZ", (":" + name).c_str(), 1);
  else if (device.tz)
    setenv("TZ", device.tz->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();  // localtime_r reads TZ only here
  zoneName() = name;
  return true;
}

const std::string& Calendar::timeZone() { return zoneName(); }

int64_t Calendar::localMidnight(int64_t timeMs) {
  const time_t at = secondsOf(inCalendar(timeMs));
  const chr::sys_days date = dateOf(local(at));
  // The first second of the date, searched for in the three days before:
  // no zone moves its clock by more than a day, and a search finds the
  // date's start alike when midnight is skipped, shown twice or plain.
  time_t before = at - 3 * 86400, onDate = at;
  while (onDate - before > 1) {
    const time_t mid = before + (onDate - before) / 2;
    (dateOf(local(mid)) < date ? before : onDate) = mid;
  }
  return static_cast<int64_t>(onDate) * 1000;
}

int64_t Calendar::daysBetween(int64_t fromMs, int64_t toMs) {
  const chr::sys_days from = dateOf(local(secondsOf(inCalendar(fromMs))));
  const chr::sys_days to = dateOf(local(secondsOf(inCalendar(toMs))));
  return (to - from).count();
}

int64_t Calendar::nextLocalTime(int64_t afterMs, int hour, int minute) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
    trace("Calendar: time of day " + std::to_string(hour) + ":" + std::to_string(minute) +
          " is outside 0:00 to 23:59 and is taken at that span's end");
    hour = std::clamp(hour, 0, 23);
    minute = std::clamp(minute, 0, 59);
  }
  afterMs = inCalendar(afterMs);
  const chr::sys_days today = dateOf(local(secondsOf(afterMs)));
  auto later = [&](time_t t) { return static_cast<int64_t>(t) * 1000 > afterMs; };
  // Today, else tomorrow; the day after only when tomorrow's showing was
  // skipped into the day after.
  for (int ahead = 0; ahead <= 2; ++ahead) {
    const chr::sys_days date = today + chr::days(ahead);
    std::optional<time_t> best;
    // In and out of summer time: a time shown twice has one instant of each.
    for (int isDst : {0, 1}) {
      const time_t t = wallTime(date, hour, minute, isDst);
      if (shows(t, date, hour, minute) && later(t) && (!best || t < *best)) best = t;
    }
    if (!best) {
      const time_t t = wallTime(date, hour, minute, -1);  // skipped: where the clocks go on to
      if (later(t)) best = t;
    }
    if (best) return static_cast<int64_t>(*best) * 1000;
  }
  return afterMs + DayMs;  // not reached: some instant of the next two days is later
}

}  // namespace quorvel::utils
