/*
 * Checks a countdown that writes its remaining time into a label and reports through callbacks.
 * Time comes from a manual clock, so it passes only when a test advances the runtime, and ticks
 * can be pinned to the millisecond. The callbacks append words to one list, which lets a test
 * compare their order as well as their number.
 */
#include "client/view/components/TimeCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"

using quorvel::view::components::TimeCounter;

namespace {

struct Fixture {
  // Declared first, so the runtime exists before the counter is built and is destroyed after it.
  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  std::shared_ptr<platform::ui::Label> label = std::make_shared<platform::ui::Label>();
  TimeCounter counter;
  std::vector<std::string> calls;

  Fixture() {
    counter.textOf = [](const std::string& key) { return key == "day" ? "d" : "h"; };
    counter.setLabel(label);
    counter.onTimerCount = [this] { calls.push_back("count"); };
    counter.onTimerCountStop = [this] { calls.push_back("stop"); };
    counter.onTimerCountForceStop = [this] { calls.push_back("force"); };
  }
};

TEST(TimeCounter, TextInDayModeAndWithout) {
  struct Case {
    int64_t ms;
    bool dayMode;
    const char* text;
  };
  // The first row is 3725 seconds, that is 1 hour, 2 minutes and 5 seconds. In day mode 173 hours
  // and 59 seconds become 7 days and 5 hours, with the seconds dropped; without it the hours
  // simply grow past two digits.
  const Case cases[] = {
      {3725000, true, "01:02:05"},
      {86400000, true, "24:00:00"},
      {(24 * 60 + 59) * 60000LL, true, "24:59:00"},  // switches only at 25 whole hours
      {90000000, true, "1d1h"},
      {(24 * 7 + 5) * 3600000LL + 59000, true, "7d5h"},
      {90000000, false, "25:00:00"},
      {100LL * 3600000 + 61000, false, "100:01:01"},
      {999, true, "00:00:00"},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.counter.dayMode = c.dayMode;
    f.counter.setLeftTime(c.ms);
    EXPECT_EQ(f.label->text(), c.text) << c.ms << " day mode " << c.dayMode;
    EXPECT_TRUE(f.label->visible);
    EXPECT_TRUE(f.counter.isRunning());
  }
}

TEST(TimeCounter, TicksEachSecondAndEndsWithForceStopCountStop) {
  Fixture f;
  // Whole seconds are shown, so 1500 ms reads as 1. The tick at 1000 ms leaves 500 ms, which reads
  // as 0 although the counter still runs; only the tick at 2000 ms ends it.
  f.counter.setLeftTime(1500);
  EXPECT_EQ(f.label->text(), "00:00:01");
  f.runtime.advance(999);
  EXPECT_EQ(f.label->text(), "00:00:01");
  f.runtime.advance(1);
  EXPECT_EQ(f.label->text(), "00:00:00");
  EXPECT_TRUE(f.counter.isRunning());
  EXPECT_EQ(f.calls, (std::vector<std::string>{"count"}));
  f.runtime.advance(1000);
  EXPECT_FALSE(f.counter.isRunning());
  EXPECT_FALSE(f.label->visible);
  EXPECT_EQ(f.calls, (std::vector<std::string>{"count", "force", "count", "stop"}));
  f.runtime.advance(5000);
  EXPECT_EQ(f.calls.size(), 4u);
}

TEST(TimeCounter, ZeroLeftTimeRestartAndDispose) {
  {
    Fixture f;  // never ran: no callback
    f.counter.setLeftTime(0);
    EXPECT_EQ(f.label->text(), "00:00:00");
    EXPECT_FALSE(f.label->visible);
    EXPECT_TRUE(f.calls.empty());
  }
  {
    Fixture f;  // has a timer, even a stopped one: force stop each time
    f.counter.setLeftTime(5000);
    f.counter.stop();
    f.calls.clear();
    f.counter.setHideAfterCD(false);
    EXPECT_TRUE(f.label->visible);
    // A negative time is treated as no time left, and with hiding switched off the label stays
    // visible.
    f.counter.setLeftTime(-3);
    EXPECT_TRUE(f.label->visible);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"force"}));
  }
  {
    Fixture f;  // restarting a running counter force-stops once, and ticks once a second
    f.counter.setLeftTime(10000);
    f.runtime.advance(500);
    // The restart begins a new full second: the next tick comes 1000 ms from here, not after the
    // 500 ms that were left of the old one.
    f.counter.start();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"force"}));
    f.runtime.advance(999);
    EXPECT_EQ(f.label->text(), "00:00:10");
    f.runtime.advance(1);
    EXPECT_EQ(f.label->text(), "00:00:09");
  }
  {
    Fixture f;  // disposed: no more ticks
    f.counter.setLeftTime(10000);
    f.counter.dispose();
    // Cleared after disposing, so that only callbacks from later ticks would be seen.
    f.calls.clear();
    f.runtime.advance(3000);
    EXPECT_TRUE(f.calls.empty());
    EXPECT_FALSE(f.counter.isRunning());
    EXPECT_EQ(f.label->text(), "00:00:10");
  }
}

}  // namespace
