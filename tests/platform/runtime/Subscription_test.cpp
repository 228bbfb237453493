#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/ListenerList.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Subscription.h"
#include "platform/runtime/Trace.h"

using namespace platform::runtime;

namespace {
using List = ListenerList<int>;

struct Fixture : ::testing::Test {
  Fixture() { setTraceToStderr(false); }
  ~Fixture() override { setTraceToStderr(true); }
  TraceCapture traces;
};
}  // namespace

TEST_F(Fixture, SubscriptionRemovesOnResetDestructionAndMoveAssignment) {
  List list;
  std::vector<std::string> heard;
  Subscription a = list.add([&](int) { heard.push_back("a"); });
  {
    Subscription b = list.add([&](int) { heard.push_back("b"); });
    Subscription moved = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_TRUE(moved);
  }  // moved goes out of scope: b's listener is gone
  Subscription c = list.add([&](int) { heard.push_back("c"); });
  c = list.add([&](int) { heard.push_back("d"); });  // the old c is removed
  list.dispatch("test", {}, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "d"}));
  a.reset();
  EXPECT_FALSE(a);
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(Fixture, DispatchSnapshotsRemovalAndAdditionDuringTheCall) {
  List list;
  std::vector<std::string> heard;
  Scope scope;
  Subscription second;
  scope += list.add([&](int n) {
    heard.push_back("first" + std::to_string(n));
    second.reset();  // not called in this dispatch any more
    scope += list.add([&](int m) { heard.push_back("added" + std::to_string(m)); });
  });
  second = list.add([&](int n) { heard.push_back("second" + std::to_string(n)); });
  list.dispatch("test", {}, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first1"}));
  heard.clear();
  list.dispatch("test", {}, 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first2", "added2"}));
}

TEST_F(Fixture, ThrowingListenersAreTracedAndTheRestRunOrTheCallerDecides) {
  List list;
  std::vector<int> order;
  Scope scope;
  scope += list.add([&](int) { order.push_back(1); });
  scope += list.add([&](int) { throw std::runtime_error("broke"); });
  scope += list.add([&](int) { throw 7; });
  scope += list.add([&](int) { order.push_back(4); });
  list.dispatch("widget listener", "tap", 0);
  EXPECT_EQ(order, (std::vector<int>{1, 4}));
  EXPECT_TRUE(traces.contains("widget listener error: tap: broke"));
  EXPECT_TRUE(traces.contains("widget listener error: tap: unknown exception"));
  order.clear();
  EXPECT_THROW(list.dispatchOrThrow(0), std::runtime_error);
  EXPECT_EQ(order, (std::vector<int>{1}));
  // The list is usable after an exception left a dispatch.
  order.clear();
  list.dispatch("widget listener", "tap", 0);
  EXPECT_EQ(order, (std::vector<int>{1, 4}));
}

TEST_F(Fixture, SourcesGoneFirstLeaveSubscriptionsInert) {
  Subscription sub;
  {
    List list;
    sub = list.add([](int) {});
    EXPECT_TRUE(sub);
  }
  EXPECT_FALSE(sub);
  sub.reset();  // nothing left to touch

  // A list destroyed by its own listener finishes the dispatch safely.
  auto list = std::make_unique<List>();
  int after = 0;
  Scope scope;
  scope += list->add([&](int) { list.reset(); });
  scope += list->add([&](int) { ++after; });
  list->dispatch("test", {}, 0);
  EXPECT_EQ(after, 0);
}

TEST_F(Fixture, RemovedListenersReleaseTheirCapturesAtOnceUnlessRunning) {
  List list;
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> watch = held;
  Subscription sub = list.add([held](int) {});
  held.reset();
  EXPECT_FALSE(watch.expired());
  sub.reset();
  EXPECT_TRUE(watch.expired());  // not kept until some later compaction

  auto text = std::make_shared<std::string>("still here");
  std::string seen;
  Subscription self;
  self = list.add([&, text](int) {
    self.reset();
    seen = *text;  // the running listener's captures live until it returns
  });
  text.reset();
  list.dispatch("test", {}, 0);
  EXPECT_EQ(seen, "still here");
  EXPECT_TRUE(list.empty());
}

// A listener may own what holds another listener of the same list (a view
// kept alive by its own handler, say): releasing the first cancels the
// second from inside the removal, and the count must come out right.
TEST_F(Fixture, ReleasingCapturesThatCancelAnotherListenerKeepsTheCountRight) {
  List list;
  std::vector<Subscription> gone;
  for (int i = 0; i < 3; ++i) gone.push_back(list.add([](int) {}));
  auto holder = std::make_shared<Subscription>();
  Subscription first = list.add([holder](int) {});
  *holder = list.add([](int) {});
  holder.reset();
  int heard = 0;
  Scope kept;
  for (int i = 0; i < 3; ++i) kept += list.add([&](int) { ++heard; });
  gone.clear();  // slots waiting for compaction
  first.reset();
  EXPECT_EQ(list.size(), 3u);
  list.dispatch("test", {}, 0);
  EXPECT_EQ(heard, 3);

  // The same while a dispatch runs: a listener clears the list (its owner
  // disposes) and asks what is left.
  List other;
  holder = std::make_shared<Subscription>();
  bool emptyInside = false;
  Subscription clearing = other.add([&](int) {
    other.clear();
    emptyInside = other.empty();
  });
  Subscription owner = other.add([holder](int) {});
  *holder = other.add([](int) {});
  holder.reset();
  other.dispatch("test", {}, 0);
  EXPECT_TRUE(emptyInside);
  EXPECT_TRUE(other.empty());
}

TEST_F(Fixture, ScopeClearCancelsAndDisarmsGuards) {
  List list;
  int heard = 0, guarded = 0;
  Scope scope;
  scope += list.add([&](int) { ++heard; });
  auto late = scope.guard([&](int n) { guarded += n; });
  late(2);
  EXPECT_EQ(guarded, 2);
  scope.clear();
  late(5);  // the owner started over: the old callback does nothing
  list.dispatch("test", {}, 0);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(guarded, 2);
  // Guards made after a clear work again, and a destroyed scope disarms them.
  std::function<void()> later;
  {
    Scope inner;
    later = inner.guard([&] { ++guarded; });
    later();
  }
  later();
  EXPECT_EQ(guarded, 3);
}

TEST_F(Fixture, ScopeDropsEndedSubscriptionsAsItGrows) {
  List list;
  Scope scope;
  for (int i = 0; i < 10000; ++i) {
    Subscription s = list.add([](int) {});
    Subscription kept = list.add([](int) {});
    s.reset();
    scope += std::move(s);     // already ended
    scope += std::move(kept);  // still standing
    if (i % 2 == 0) list.dispatch("test", {}, i);
  }
  EXPECT_EQ(scope.size(), 10000u);
  EXPECT_EQ(list.size(), 10000u);
  scope.clear();
  EXPECT_TRUE(list.empty());
}
