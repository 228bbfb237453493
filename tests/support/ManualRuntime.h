#pragma once
// A test on its own runtime with a manual clock, its trace captured and kept
// off standard error.
#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace peertest {

struct ManualRuntime : ::testing::Test {
  ManualRuntime() { platform::runtime::setTraceToStderr(false); }
  ~ManualRuntime() override { platform::runtime::setTraceToStderr(true); }

  std::shared_ptr<platform::runtime::ManualClock> clock =
      std::make_shared<platform::runtime::ManualClock>();
  platform::runtime::Runtime runtime{clock};
  platform::runtime::TraceCapture traces;
};

}  // namespace peertest
