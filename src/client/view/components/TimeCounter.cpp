/*
 * Counts a remaining time down by a fixed second per tick and writes it to a label. setLeftTime
 * starts or resets the counter, and each tick subtracts, writes and then calls back. The time
 * moves by ticks, not by a clock reading, so late ticks make the countdown run late.
 */
#include "client/view/components/TimeCounter.h"

#include <cstdio>

#include "platform/runtime/Runtime.h"

namespace quorvel::view::components {
namespace {
constexpr int64_t kHourMs = 3600000;
constexpr int64_t kTickMs = 1000;

std::string twoDigits(int64_t n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(n));
  return buf;
}
}  // namespace

TimeCounter::TimeCounter() = default;

TimeCounter::~TimeCounter() { mScope.clear(); }

std::string TimeCounter::textFor(int64_t ms) const {
  const int64_t hours = ms / kHourMs;
  // 25 hours reads as 1 day and 1 hour, while 24 hours and 59 minutes still reads "24:59:00".
  if (hours > 24 && dayMode) {
    const auto text = [this](const char* key) { return textOf ? textOf(key) : std::string(); };
    return std::to_string(hours / 24) + text("day") + std::to_string(hours % 24) + text("hour");
  }
  const int64_t minutes = (ms % kHourMs) / 60000;
  const int64_t seconds = (ms % 60000) / 1000;
  return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
}

void TimeCounter::writeText() {
  if (mLabel) mLabel->setText(textFor(mLeftMs));
}

void TimeCounter::setLeftTime(int64_t ms) {
  mLeftMs = ms;
  if (ms <= 0)
    reset();
  else
    start();
}

void TimeCounter::start() {
  // Without this a restart would leave two intervals running; it also calls onTimerCountForceStop.
  if (mHasTimer) stop();
  mHasTimer = true;
  mRunning = true;
  mScope += platform::runtime::Runtime::current().timers().setInterval(
      kTickMs, mScope.guard([this] { tick(); }));
  if (mLabel) mLabel->visible = true;
  writeText();
}

void TimeCounter::stop() {
  if (!mHasTimer) return;
  mScope.clear();
  // mHasTimer stays set until dispose, so isRunning needs both flags.
  mRunning = false;
  if (onTimerCountForceStop) onTimerCountForceStop();
}

void TimeCounter::reset() {
  stop();
  mLeftMs = 0;
  if (mLabel) {
    mLabel->setText("00:00:00");
    mLabel->visible = !mHideAfterCD;
  }
}

void TimeCounter::setHideAfterCD(bool hide) {
  mHideAfterCD = hide;
  if (!isRunning() && mLabel) mLabel->visible = !hide;
}

void TimeCounter::dispose() {
  stop();
  mLabel.reset();
  mHasTimer = false;
}

void TimeCounter::tick() {
  mLeftMs -= kTickMs;
  bool ended = false;
  if (mLeftMs <= 0) {
    // With 1500 ms left, the second tick reaches -500; reset makes it 0 before writeText shows it.
    // The force-stop callback therefore comes first, then onTimerCount, then onTimerCountStop.
    reset();
    ended = true;
  }
  writeText();
  if (onTimerCount) onTimerCount();
  if (ended && onTimerCountStop) onTimerCountStop();
}

}  // namespace quorvel::view::components
