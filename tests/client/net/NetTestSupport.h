#pragma once
// Shared pieces of the session tests: a runtime on a manual clock with the
// trace captured, frames built the way a server builds them, and a loop pump
// for real loopback sockets.
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/net/ISecurity.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Trace.h"

namespace nettest {

struct ManualLoop : ::testing::Test {
  ManualLoop() { platform::runtime::setTraceToStderr(false); }
  ~ManualLoop() override { platform::runtime::setTraceToStderr(true); }

  // Turns the loop without moving the clock until pred holds, for at most
  // wallMs of real time (false if it never does).
  bool pumpUntil(const std::function<bool()>& pred, int64_t wallMs = 10000);
  // Turns the loop for a little real time, for things that must not happen.
  void settle(int64_t wallMs = 50);

  std::shared_ptr<platform::runtime::ManualClock> clock =
      std::make_shared<platform::runtime::ManualClock>();
  platform::runtime::Runtime runtime{clock};
  platform::runtime::TraceCapture traces;
  // The test's own listeners, removed when it ends.
  platform::runtime::Scope listening;
};

std::string serialized(const google::protobuf::Message& message);
// A frame of this flag and payload bytes, enciphered with key when given.
std::vector<uint8_t> rawFrame(uint8_t flag, const std::string& payload,
                              quorvel::net::ISecurity* key = nullptr);
// A frame as the server sends it: compressed where shorter, then enciphered.
std::vector<uint8_t> frameOf(const google::protobuf::Message& message,
                             quorvel::net::ISecurity* key = nullptr);
std::vector<uint8_t> join(const std::vector<std::vector<uint8_t>>& parts);
std::vector<uint8_t> md5(const std::string& bytes);

}  // namespace nettest
