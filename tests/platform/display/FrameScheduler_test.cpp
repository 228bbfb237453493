#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/display/DisplayFramework.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/Quad.h"
#include "platform/display/Transitions.h"
#include "platform/runtime/Trace.h"

using namespace platform::display;
using platform::runtime::ManualClock;
using platform::runtime::Runtime;
using platform::runtime::TraceCapture;

TEST(FrameScheduler, DelayedCallsRunInDueOrder) {
  FrameScheduler s;
  std::vector<int> order;
  s.delayCall(0.3, [&] { order.push_back(3); }).detach();
  s.delayCall(0.1, [&] { order.push_back(1); }).detach();
  s.delayCall(0.2, [&] { order.push_back(2); }).detach();
  for (int i = 0; i < 10; ++i) s.advanceTime(0.05);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(s.size(), 0u);
}

TEST(FrameScheduler, CancelledCallAndRemovedTweensDoNothing) {
  FrameScheduler s;
  auto q = std::make_shared<Quad>(10, 10);
  bool called = false;
  auto call = s.delayCall(0.1, [&] { called = true; });
  call.reset();
  s.tween(q, 1, {{"x", 100}});
  EXPECT_TRUE(s.containsTweens(q.get()));
  s.removeTweens(q.get());
  s.advanceTime(2);
  EXPECT_FALSE(called);
  EXPECT_EQ(q->x, 0);
}

// An object's captures may own the registration of another object here (a
// tween whose callback holds a view that holds a delayed call): letting the
// first go cancels the second from inside the removal.
TEST(FrameScheduler, ReleasingAnObjectThatCancelsAnotherKeepsTheCountRight) {
  FrameScheduler s;
  std::vector<Subscription> gone;
  for (int i = 0; i < 3; ++i) gone.push_back(s.delayCall(1, [] {}));
  auto holder = std::make_shared<Subscription>();
  Subscription first = s.delayCall(1, [holder] {});
  *holder = s.delayCall(1, [] {});
  holder.reset();
  int called = 0;
  s.delayCall(0.1, [&] { ++called; }).detach();
  s.delayCall(0.1, [&] { ++called; }).detach();
  gone.clear();  // slots waiting for compaction
  first.reset();
  EXPECT_EQ(s.size(), 2u);
  s.advanceTime(0.2);
  EXPECT_EQ(called, 2);
  EXPECT_EQ(s.size(), 0u);
}

// Two tweens of one target, each owning the other's registration through a
// callback: whichever removeTweens lets go first cancels the other.
TEST(FrameScheduler, RemoveTweensSurvivesTweensWhoseReleaseCancelsEachOther) {
  FrameScheduler s;
  auto q = std::make_shared<Quad>(10, 10);
  auto a = std::make_shared<Tween>(q, 1);
  auto b = std::make_shared<Tween>(q, 1);
  a->animate("x", 100);
  b->animate("y", 100);
  auto aRun = std::make_shared<Subscription>(s.add(a));
  auto bRun = std::make_shared<Subscription>(s.add(b));
  a->onStart = [bRun] {};
  b->onStart = [aRun] {};
  a.reset();
  b.reset();
  aRun.reset();
  bRun.reset();
  ASSERT_TRUE(s.containsTweens(q.get()));
  s.removeTweens(q.get());
  EXPECT_FALSE(s.containsTweens(q.get()));
  EXPECT_EQ(s.size(), 0u);
  s.advanceTime(2);
  EXPECT_EQ(q->x, 0);
  EXPECT_EQ(q->y, 0);
}

// The scheduler's owner may end in a callback of the scheduler's own (the
// display going away when a tween ends): the frame stops there.
TEST(FrameScheduler, DestroyedByATweenThatEndsStopsTheFrame) {
  auto s = std::make_unique<FrameScheduler>();
  auto q = std::make_shared<Quad>(10, 10);
  bool laterRan = false;
  auto t = s->tween(q, 0.1, {{"x", 100}});
  t->nextTween = std::make_shared<Tween>(q, 0.1);
  t->onComplete = [&] { s.reset(); };
  s->delayCall(0.1, [&] { laterRan = true; }).detach();
  FrameScheduler* raw = s.get();
  raw->advanceTime(0.2);
  EXPECT_EQ(s, nullptr);
  EXPECT_FALSE(laterRan);
  EXPECT_EQ(q->x, 100);
}

TEST(Tween, ReachesItsTargetWithEveryEasing) {
  for (const char* name :
       {Transitions::LINEAR, Transitions::EASE_IN, Transitions::EASE_OUT, Transitions::EASE_IN_OUT,
        Transitions::EASE_IN_BACK, Transitions::EASE_OUT_BACK, Transitions::EASE_OUT_ELASTIC,
        Transitions::EASE_OUT_BOUNCE, Transitions::EASE_IN_OUT_BOUNCE}) {
    FrameScheduler s;
    auto q = std::make_shared<Quad>(10, 10);
    q->x = 20;
    bool done = false;
    auto t = s.tween(q, 0.5, {{"x", 120}, {"alpha", 0}}, name);
    t->onComplete = [&] { done = true; };
    s.advanceTime(0.25);
    EXPECT_FALSE(done) << name;
    for (int i = 0; i < 20; ++i) s.advanceTime(1.0 / 60);
    EXPECT_TRUE(done) << name;
    EXPECT_DOUBLE_EQ(q->x, 120) << name;
    EXPECT_DOUBLE_EQ(q->alpha, 0) << name;
    auto fn = Transitions::get(name);
    EXPECT_NEAR(fn(0), 0, 1e-9) << name;
    EXPECT_NEAR(fn(1), 1, 1e-9) << name;
  }
  EXPECT_FALSE(Transitions::get("noSuchEasing"));
}

TEST(Tween, RepeatReverseDelayAndChaining) {
  FrameScheduler s;
  auto q = std::make_shared<Quad>(10, 10);
  auto t = std::make_shared<Tween>(q, 1.0);
  t->animate("y", 10);
  t->setDelay(0.5);
  t->repeatCount = 2;
  t->reverse = true;
  auto next = std::make_shared<Tween>(q, 1.0);
  next->animate("x", 5);
  t->nextTween = next;
  s.add(t).detach();
  s.advanceTime(0.5);
  EXPECT_EQ(q->y, 0);  // still in its delay
  s.advanceTime(1.0);
  EXPECT_DOUBLE_EQ(q->y, 10);
  s.advanceTime(0.5);
  EXPECT_DOUBLE_EQ(q->y, 5);  // halfway back
  s.advanceTime(0.5);
  EXPECT_DOUBLE_EQ(q->y, 0);
  EXPECT_TRUE(s.contains(next.get()));
  s.advanceTime(1.0);
  EXPECT_DOUBLE_EQ(q->x, 5);
}

TEST(Tween, TargetGoneEndsQuietly) {
  FrameScheduler s;
  auto q = std::make_shared<Quad>(10, 10);
  bool completed = false;
  auto t = s.tween(q, 1, {{"x", 100}});
  t->onComplete = [&] { completed = true; };
  q.reset();
  s.advanceTime(2);
  EXPECT_FALSE(completed);
  EXPECT_EQ(s.size(), 0u);
}

TEST(FrameScheduler, ThrowingCallbackIsTracedAndTheRestGoOn) {
  TraceCapture traces;
  FrameScheduler s;
  bool other = false;
  s.delayCall(0.1, [] { throw std::runtime_error("delayed fault"); }).detach();
  s.delayCall(0.1, [&] { other = true; }).detach();
  s.advanceTime(0.2);
  EXPECT_TRUE(other);
  EXPECT_TRUE(traces.contains("delayed fault"));
}

TEST(DisplayFramework, StoppedFrameworkHoldsTweensWhileTimersGoOn) {
  Runtime runtime(std::make_shared<ManualClock>());
  DisplayFramework display(runtime, nullptr);
  auto q = std::make_shared<Quad>(10, 10);
  display.scheduler().tween(q, 1, {{"x", 100}});
  int timerTicks = 0;
  runtime.timers().setInterval(100, [&] { ++timerTicks; }).detach();
  runtime.advance(500);
  EXPECT_EQ(q->x, 0);
  EXPECT_EQ(timerTicks, 5);
  display.start();
  runtime.advance(500);
  EXPECT_NEAR(q->x, 50, 1e-6);
  display.stop();
  runtime.advance(500);
  EXPECT_NEAR(q->x, 50, 1e-6);
  display.start();
  runtime.advance(600);
  EXPECT_DOUBLE_EQ(q->x, 100);
  EXPECT_EQ(timerTicks, 21);
}

TEST(DisplayFramework, RootIsCreatedOnTheNextTurnThenNotified) {
  Runtime runtime(std::make_shared<ManualClock>());
  DisplayFramework display(runtime, nullptr);
  bool notified = false;
  display.setRoot([] { return std::make_shared<Sprite>(); }, [&] { notified = true; });
  EXPECT_FALSE(display.root());
  runtime.runOnce();
  ASSERT_TRUE(display.root());
  EXPECT_TRUE(notified);
  EXPECT_EQ(display.root()->parent(), &display.stage());
}

// A long frame (a stall, a step after a pause) carries a repeating tween
// through many cycles at once without nesting a call per cycle.
TEST(Tween, LongFrameRunsManyCyclesOfAShortRepeatingTween) {
  FrameScheduler scheduler;
  auto q = std::make_shared<Quad>(10, 10);
  auto t = scheduler.tween(q, 0, {{"x", 100}});
  t->repeatCount = 0;  // for ever
  int repeats = 0;
  t->onRepeat = [&] { ++repeats; };
  scheduler.advanceTime(100);  // a million cycles of the shortest tween
  EXPECT_GE(repeats, 999000);
  EXPECT_GE(q->x, 0);
  EXPECT_LE(q->x, 100);
  EXPECT_TRUE(scheduler.contains(t.get()));
}

// A tween handed back to a pool from its own callbacks is re-aimed there
// (reset), which drops its callbacks while one of them is running.
TEST(Tween, CallbacksThatResetTheirOwnTweenFinishSafely) {
  auto q = std::make_shared<Quad>(10, 10);
  for (int which = 0; which < 3; ++which) {
    auto t = std::make_shared<Tween>(q, 1);
    t->animate("x", 10);
    auto text = std::make_shared<std::string>("captured");
    std::string seen;
    auto resetting = [t = t.get(), text, &seen] {
      t->reset(std::weak_ptr<Tweenable>(), 1);
      seen = *text;  // the running callback's captures are still there
    };
    if (which == 0) t->onStart = resetting;
    if (which == 1) {
      t->repeatCount = 2;
      t->onRepeat = resetting;
    }
    if (which == 2) t->onComplete = resetting;
    text.reset();
    t->advanceTime(1.5);
    EXPECT_EQ(seen, "captured") << which;
  }
}
