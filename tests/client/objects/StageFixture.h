#pragma once
// A display framework on a manual clock, started, with no window: what the
// motion tests (tweens, effects, scenes, tile maps) run on.
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"

namespace motion_test {

class StageFixture : public ::testing::Test {
 protected:
  StageFixture()
      : runtime(std::make_shared<platform::runtime::ManualClock>()), framework(runtime, nullptr) {
    framework.start();
  }
  // Moves time on by ms in frames of stepMs.
  void advance(int64_t ms, int64_t stepMs = 10) { runtime.advance(ms, stepMs); }
  platform::display::FrameScheduler& scheduler() { return framework.scheduler(); }
  platform::display::Stage& stage() { return framework.stage(); }

  platform::runtime::Runtime runtime;
  platform::display::DisplayFramework framework;
};

}  // namespace motion_test
