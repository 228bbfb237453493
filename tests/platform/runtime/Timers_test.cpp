#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

using namespace platform::runtime;

namespace {
struct ManualRuntime : ::testing::Test {
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  Runtime runtime{clock};
  TraceCapture traces;
};
}  // namespace

TEST_F(ManualRuntime, OneShotTimersFireInDueOrderExactlyWhenDue) {
  std::vector<std::pair<int, int64_t>> fired;
  runtime.timers().setTimeout(30, [&] { fired.emplace_back(3, clock->nowMs()); });
  runtime.timers().setTimeout(10, [&] { fired.emplace_back(1, clock->nowMs()); });
  runtime.timers().setTimeout(10, [&] { fired.emplace_back(2, clock->nowMs()); });
  runtime.advance(29);
  ASSERT_EQ(fired.size(), 2u);
  runtime.advance(1);
  EXPECT_EQ(fired, (std::vector<std::pair<int, int64_t>>{{1, 10}, {2, 10}, {3, 30}}));
  EXPECT_EQ(runtime.timers().pending(), 0u);
}

TEST_F(ManualRuntime, RepeatingTimerRunsUntilCancelled) {
  int ticks = 0;
  TimerId id = 0;
  id = runtime.timers().setInterval(1000, [&] {
    if (++ticks == 3) runtime.timers().cancel(id);
  });
  runtime.advance(10000);
  EXPECT_EQ(ticks, 3);
}

TEST_F(ManualRuntime, CancelledAndOwnedTimersDoNotFire) {
  bool fired = false;
  TimerId id = runtime.timers().setTimeout(5, [&] { fired = true; });
  runtime.timers().cancel(id);
  {
    Timer owned;
    owned.startOnce(5, [&] { fired = true; });
  }  // destroyed: cancelled
  Timer restarted;
  int which = 0;
  restarted.startOnce(5, [&] { which = 1; });
  restarted.startOnce(7, [&] { which = 2; });
  runtime.advance(20);
  EXPECT_FALSE(fired);
  EXPECT_EQ(which, 2);
}

TEST_F(ManualRuntime, ThrowingTimerIsTracedAndOthersGoOn) {
  bool later = false;
  runtime.timers().setTimeout(1, [] { throw std::runtime_error("boom"); });
  runtime.timers().setTimeout(2, [&] { later = true; });
  runtime.advance(5);
  EXPECT_TRUE(later);
  EXPECT_TRUE(traces.contains("boom"));
}

TEST_F(ManualRuntime, ActivationListenersHearOnlyChanges) {
  std::vector<bool> heard;
  runtime.addActivateListener([&](bool a) { heard.push_back(a); });
  runtime.setActive(true);
  runtime.setActive(false);
  runtime.setActive(false);
  runtime.setActive(true);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST(RuntimeFacts, DescriptorAndDevice) {
  Runtime rt(std::make_shared<ManualClock>());
  EXPECT_EQ(rt.descriptor().versionNumber, "1.0.35");
  EXPECT_EQ(rt.deviceManufacturer(), "Linux");
  EXPECT_EQ(&Runtime::current(), &rt);
}
