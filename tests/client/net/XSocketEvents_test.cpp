// The socket's events as the session hears them, raised on the platform
// socket itself: a security error cannot be provoked on loopback.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "NetTestSupport.h"
#include "client/net/XNet.h"
#include "client/net/XSocket.h"
#include "platform/net/Socket.h"

using platform::net::Socket;
using quorvel::net::XNet;

namespace {

struct XSocketEvents : nettest::ManualLoop {
  void raise(XNet& net, const char* event) { net.xsocket().socket().dispatchEventWith(event); }
  // Raises the event at each of these times after base, then lets the clock run on.
  void raiseAt(XNet& net, const char* event, int64_t base, const std::vector<int64_t>& times) {
    for (int64_t t : times) {
      runtime.advance(base + t - clock->nowMs());
      raise(net, event);
    }
    runtime.advance(5000);
  }
  size_t attempts() const { return traces.count("XSocket connecting ..."); }
};

}  // namespace

TEST_F(XSocketEvents, SecurityErrorsAreHeldBackASecondAndThoseInTheDelayAddNothing) {
  struct Case {
    const char* name;
    const char* event;
    std::vector<int64_t> raised;
    std::vector<int64_t> reported;  // clock times of onConnectError
  };
  const Case cases[] = {
      {"one security error", Socket::SECURITY_ERROR, {0}, {1000}},
      {"two within the delay", Socket::SECURITY_ERROR, {0, 500}, {1000}},
      {"the second just before the end", Socket::SECURITY_ERROR, {0, 999}, {1000}},
      {"the second as the delay ends", Socket::SECURITY_ERROR, {0, 1000}, {1000, 2000}},
      {"the second after the delay", Socket::SECURITY_ERROR, {0, 1500, 1700}, {1000, 2500}},
      {"an I/O error is not held back", Socket::IO_ERROR, {0, 500}, {0, 500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    traces.clear();
    const int64_t base = clock->nowMs();
    XNet net;
    net.stopReconnect();  // no try left: every error reaches the callback
    std::vector<int64_t> reported;
    std::vector<size_t> failedLines;  // "connect failed!" lines when each is reported
    net.onConnectError = [&] {
      reported.push_back(clock->nowMs() - base);
      failedLines.push_back(traces.count("connect failed!"));
    };
    raiseAt(net, c.event, base, c.raised);
    EXPECT_EQ(reported, c.reported);
    if (c.event == std::string(Socket::SECURITY_ERROR)) {
      EXPECT_EQ(traces.count("XSocket.securityErrorHandler"), c.raised.size());
      // Each line follows the session's hearing of its error.
      EXPECT_EQ(traces.count("connect failed!"), c.reported.size());
      for (size_t i = 0; i < failedLines.size(); ++i) EXPECT_EQ(failedLines[i], i);
    }
    EXPECT_EQ(attempts(), 0u);
  }
}

TEST_F(XSocketEvents, ASecurityErrorWithTriesLeftIsRetriedThreeSecondsAfterItsDelay) {
  XNet net;
  int connectErrors = 0;
  net.onConnectError = [&] { ++connectErrors; };
  raise(net, Socket::SECURITY_ERROR);
  runtime.advance(3999);
  EXPECT_EQ(attempts(), 0u);
  runtime.advance(1);
  EXPECT_EQ(attempts(), 1u);
  EXPECT_EQ(net.reconnectTimes(), 1);
  EXPECT_EQ(connectErrors, 0);
}

TEST_F(XSocketEvents, ResetWhileASecurityErrorIsHeldBackHearsNothingOfIt) {
  XNet net;
  raise(net, Socket::SECURITY_ERROR);
  runtime.advance(500);
  net.reset();
  int connectErrors = 0;
  net.onConnectError = [&] { ++connectErrors; };
  runtime.advance(10000);
  EXPECT_EQ(connectErrors, 0);
  EXPECT_FALSE(traces.contains("connect failed!"));
  EXPECT_EQ(attempts(), 0u);
}
