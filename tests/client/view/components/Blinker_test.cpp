/*
 * Runs a blinker against a manual clock. start() flips at once and then again after each interval,
 * acting on the filter if one was given and otherwise on visibility; stop() and destruction both
 * end the chain of delayed calls.
 */
#include "client/view/components/Blinker.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Quad.h"
#include "platform/display/filters/ColorMatrixFilter.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"

using platform::display::Quad;
using quorvel::view::components::Blinker;

namespace {

struct Fixture {
  // The blinker is never handed this runtime, yet its delayed calls run on it, so the fixture must
  // be created before the blinker and outlive it.
  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  std::shared_ptr<Quad> quad = std::make_shared<Quad>(10, 10);
};

TEST(Blinker, FlipsVisibilityAtStartThenEachInterval) {
  Fixture f;
  Blinker blinker(f.quad, 0.5);
  blinker.start();
  EXPECT_FALSE(f.quad->visible);
  blinker.start();  // already blinking: no second flip, no second chain of calls
  EXPECT_FALSE(f.quad->visible);
  f.runtime.advance(499, 1);
  EXPECT_FALSE(f.quad->visible);
  f.runtime.advance(1, 1);
  EXPECT_TRUE(f.quad->visible);
  f.runtime.advance(500, 1);
  EXPECT_FALSE(f.quad->visible);
  blinker.stop();
  // It was hidden when stopped, so stop() has to restore visibility itself.
  EXPECT_TRUE(f.quad->visible);
  f.runtime.advance(2000);
  EXPECT_TRUE(f.quad->visible);
}

TEST(Blinker, WithAFilterLaysItOnAndOffAndStopTakesItOff) {
  Fixture f;
  auto filter = std::make_shared<platform::display::ColorMatrixFilter>();
  Blinker blinker(f.quad, 0.2, filter);
  blinker.start();
  EXPECT_EQ(f.quad->filter, filter);
  // With a filter the object stays visible throughout.
  EXPECT_TRUE(f.quad->visible);
  f.runtime.advance(200, 1);
  EXPECT_EQ(f.quad->filter, nullptr);
  f.runtime.advance(200, 1);
  EXPECT_EQ(f.quad->filter, filter);
  blinker.stop();
  EXPECT_EQ(f.quad->filter, nullptr);
}

TEST(Blinker, ANewObjectTakesTheNextFlipAndTheOldStaysAsItIs) {
  Fixture f;
  auto other = std::make_shared<Quad>(10, 10);
  {
    Blinker blinker(f.quad);
    blinker.start();
    // The first object was already hidden by start(), and changing objects does not bring it back.
    blinker.setObject(other);
    f.runtime.advance(500, 1);
    EXPECT_FALSE(f.quad->visible);
    EXPECT_FALSE(other->visible);
  }
  // The blinker is gone: its pending flip is cancelled with it.
  f.runtime.advance(2000);
  EXPECT_FALSE(other->visible);
}

}  // namespace
