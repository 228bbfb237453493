/*
 * Checks timer order, cancellation and lifetime on a clock that moves only when told, so due times
 * are exact and nothing sleeps. With a Runtime, advance moves the shared clock and fires what
 * falls due on the way; a bare Timers needs its clock advanced first and fireDue called after.
 * Setting a timer hands back a Subscription that cancels it when dropped, so tests keep it in a
 * variable or a Scope, or detach it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Trace.h"

using namespace platform::runtime;

namespace {
struct ManualRuntime : ::testing::Test {
  // Must stay above runtime: members are initialised in declaration order, and runtime is built
  // from this pointer.
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  Runtime runtime{clock};
  TraceCapture traces;
};
}  // namespace

TEST_F(ManualRuntime, OneShotTimersFireInDueOrderExactlyWhenDue) {
  std::vector<std::pair<int, int64_t>> fired;
  Scope timers;
  timers += runtime.timers().setTimeout(30, [&] { fired.emplace_back(3, clock->nowMs()); });
  timers += runtime.timers().setTimeout(10, [&] { fired.emplace_back(1, clock->nowMs()); });
  timers += runtime.timers().setTimeout(10, [&] { fired.emplace_back(2, clock->nowMs()); });
  runtime.advance(29);
  ASSERT_EQ(fired.size(), 2u);
  runtime.advance(1);
  // advance(29) stops the clock at each due time on its way: the first two callbacks read 10, not
  // 29.
  EXPECT_EQ(fired, (std::vector<std::pair<int, int64_t>>{{1, 10}, {2, 10}, {3, 30}}));
  EXPECT_EQ(runtime.timers().pending(), 0u);
}

TEST_F(ManualRuntime, RepeatingTimerRunsUntilCancelled) {
  int ticks = 0;
  Subscription timer;
  // Assigned after its declaration because the callback captures the variable by reference to
  // cancel itself from inside its third tick, at 3000.
  timer = runtime.timers().setInterval(1000, [&] {
    if (++ticks == 3) timer.reset();
  });
  runtime.advance(10000);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timer);
  EXPECT_EQ(runtime.timers().pending(), 0u);
}

TEST_F(ManualRuntime, CancelledAndOwnedTimersDoNotFire) {
  bool fired = false;
  runtime.timers().setTimeout(5, [&] { fired = true; }).reset();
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
  // Without detach the returned temporary would cancel the timer at the end of this statement.
  runtime.timers().setTimeout(1, [] { throw std::runtime_error("boom"); }).detach();
  runtime.timers().setTimeout(2, [&] { later = true; }).detach();
  runtime.advance(5);
  EXPECT_TRUE(later);
  EXPECT_TRUE(traces.contains("boom"));
}

TEST_F(ManualRuntime, ActivationListenersHearOnlyChanges) {
  std::vector<bool> heard;
  auto listening = runtime.addActivateListener([&](bool a) { heard.push_back(a); });
  // The runtime starts out active, so this call changes nothing and goes unheard, like the second
  // false below.
  runtime.setActive(true);
  runtime.setActive(false);
  runtime.setActive(false);
  runtime.setActive(true);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

// Due order, then creation order, whatever order they were added and
// cancelled in; a repeating timer keeps its creation rank.
TEST_F(ManualRuntime, ManyTimersFireInDueThenCreationOrder) {
  std::vector<int> fired;
  Scope timers;
  std::vector<Subscription> cancelled;
  for (int i = 0; i < 300; ++i) {
    // 37 and 50 share no factor, so the due times run through 0 to 49 in scrambled order (0, 37,
    // 24, 11, ...) and six timers share each one.
    int64_t due = (i * 37) % 50;
    if (i % 3 == 0)
      cancelled.push_back(runtime.timers().setTimeout(due, [&fired] { fired.push_back(-1); }));
    else
      timers += runtime.timers().setTimeout(due, [&fired, i] { fired.push_back(i); });
  }
  timers += runtime.timers().setInterval(20, [&fired] { fired.push_back(1000); });
  // Dropping the handles cancels 100 of the 300 one-shots; the other 200 and the interval make
  // 201.
  cancelled.clear();
  EXPECT_EQ(runtime.timers().pending(), 201u);
  EXPECT_EQ(runtime.timers().nextDueMs(), 0);
  runtime.advance(49);

  std::vector<std::pair<int64_t, int>> expected;
  for (int i = 0; i < 300; ++i)
    if (i % 3 != 0) expected.emplace_back((i * 37) % 50, i);
  // Rank 300 sorts behind every one-shot with the same due time; it is turned back into the 1000
  // that the callback records.
  expected.emplace_back(20, 300);  // created after every one-shot
  expected.emplace_back(40, 300);
  std::sort(expected.begin(), expected.end());
  std::vector<int> order;
  for (auto& [due, i] : expected) order.push_back(i == 300 ? 1000 : i);
  EXPECT_EQ(fired, order);
  EXPECT_EQ(runtime.timers().pending(), 1u);  // the repeating one
}

TEST_F(ManualRuntime, ASubscriptionOutlivingItsTimersIsInert) {
  Subscription late;
  {
    Runtime other(std::make_shared<ManualClock>());
    late = other.timers().setInterval(10, [] {});
    EXPECT_TRUE(late);
  }
  EXPECT_FALSE(late);
  late.reset();  // the timers are gone: nothing to touch
  Timer owned;
  owned.startRepeating(10, [] {});
  EXPECT_TRUE(owned.running());
  owned.stop();
  EXPECT_FALSE(owned.running());
}

// Timers owned by something one of their callbacks ends: whatever was due in
// the same call must not fire into an owner that is gone.
TEST(TimersLifetime, DestroyedByItsOwnCallbackFiresNothingMore) {
  ManualClock clock;
  auto timers = std::make_unique<Timers>(clock);
  std::vector<int> fired;
  Scope scope;
  scope += timers->setTimeout(5, [&] {
    fired.push_back(1);
    timers.reset();
  });
  scope += timers->setTimeout(5, [&] { fired.push_back(2); });
  scope += timers->setInterval(5, [&] { fired.push_back(3); });
  clock.advance(5);
  // The first callback empties the unique_ptr while fireDue is still running, so the call goes
  // through a plain pointer, which dangles afterwards.
  Timers* raw = timers.get();
  raw->fireDue();
  EXPECT_EQ(fired, (std::vector<int>{1}));
  EXPECT_EQ(scope.size(), 0u);
}

// Releasing a callback's captures on destruction may cancel other timers of
// the same Timers (a chain of objects each owning the next one's timer).
TEST(TimersLifetime, DestructionSurvivesCallbacksThatCancelOtherTimers) {
  ManualClock clock;
  auto timers = std::make_unique<Timers>(clock);
  constexpr int n = 100;
  std::vector<std::shared_ptr<Subscription>> next(n);
  for (auto& h : next) h = std::make_shared<Subscription>();
  Subscription first;
  for (int k = 0; k < n; ++k) {
    // Callback k holds the handle that the next round fills with timer k+1's subscription, so each
    // timer owns its successor.
    Subscription sub = timers->setTimeout(10, [hold = next[k]] {});
    if (k == 0)
      first = std::move(sub);
    else
      *next[k - 1] = std::move(sub);
  }
  // Leaves the callbacks as sole owners of the handles; destroying timer 0's callback then cancels
  // timer 1, and so on down the chain.
  next.clear();
  first.detach();
  EXPECT_EQ(timers->pending(), static_cast<size_t>(n));
  timers.reset();
}

// Delays from outside (a table, a server's countdown) may be absurd: they
// neither overflow the due time nor fire early.
TEST_F(ManualRuntime, HugeDelaysAndPeriodsStayInRange) {
  bool fired = false;
  Scope timers;
  // With a clock above zero, a plain sum of now and INT64_MAX would overflow.
  clock->set(1000);
  timers += runtime.timers().setTimeout(INT64_MAX, [&] { fired = true; });
  timers += runtime.timers().setInterval(INT64_MAX, [&] { fired = true; });
  timers += runtime.timers().setTimeout(INT64_MIN, [] {});  // at the next turn
  runtime.runOnce();
  ASSERT_TRUE(runtime.timers().nextDueMs());
  EXPECT_GT(*runtime.timers().nextDueMs(), int64_t{1} << 50);
  EXPECT_FALSE(fired);
  EXPECT_EQ(runtime.timers().pending(), 2u);
}

TEST(RuntimeFacts, DescriptorAndDevice) {
  Runtime rt(std::make_shared<ManualClock>());
  EXPECT_EQ(rt.descriptor().versionNumber, "1.0.35");
  EXPECT_EQ(rt.deviceManufacturer(), "Linux");
  EXPECT_EQ(&Runtime::current(), &rt);
}
