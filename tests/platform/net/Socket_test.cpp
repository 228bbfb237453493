/*
 * Tests Socket against a plain asio peer on the loopback address. The peer's sockets run on the
 * fixture's runtime, so asynchronous steps are started first and then awaited by turning the loop
 * in pumpUntil. Where an event must not come, or not come twice, settle turns the loop a little
 * longer before the counts are checked. The fixture's listeners count events by type and collect
 * incoming bytes.
 */
#include "platform/net/Socket.h"

#include <gtest/gtest.h>

#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

using asio::ip::tcp;
using platform::net::Socket;

namespace {

struct SocketTest : ::testing::Test {
  SocketTest() {
    // This setting is global, so the destructor turns it back on for the tests that follow.
    platform::runtime::setTraceToStderr(false);
    acceptor.open(tcp::v4());
    // Port 0 lets the system pick a free port, which is read back below. Listening is left to
    // connectAndAccept, so until then the port refuses connections.
    acceptor.bind(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
    port = acceptor.local_endpoint().port();
    for (const char* type : {Socket::CONNECT, Socket::CLOSE, Socket::IO_ERROR,
                             Socket::SECURITY_ERROR, Socket::SOCKET_DATA})
      socket
          ->addEventListener(type,
                             [this, type](platform::display::Event&) {
                               ++events[type];
                               if (std::string(type) == Socket::SOCKET_DATA) {
                                 std::vector<uint8_t> chunk;
                                 // Taking the bytes at once keeps the inbox empty; they are
                                 // appended because one message may arrive in several chunks.
                                 socket->readAll(chunk);
                                 received.append(chunk.begin(), chunk.end());
                               }
                             })
          .detach();
  }
  ~SocketTest() override { platform::runtime::setTraceToStderr(true); }

  // Measures real time, since network traffic does not follow the manual clock. The condition is
  // tested before each turn, so one that already holds returns without turning the loop.
  bool pumpUntil(const std::function<bool()>& pred, int64_t wallMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
    while (std::chrono::steady_clock::now() < end) {
      if (pred()) return true;
      runtime.runOnce();
      std::this_thread::yield();
    }
    // A last look, in case the final turn made the condition true.
    return pred();
  }
  void settle() {
    // The condition never holds, so this turns the loop for the full 50 ms.
    pumpUntil([] { return false; }, 50);
  }

  // Listens and connects; `server` is the accepted end.
  void connectAndAccept() {
    if (!listening) acceptor.listen();
    listening = true;
    // The accept is pending before the connect starts. asio refuses to accept into an open socket,
    // so a test that connects again must close server first.
    acceptor.async_accept(server, [](const asio::error_code&) {});
    socket->connect("127.0.0.1", port);
    // Expects exactly one CONNECT, so events must be cleared before a second call. A failed ASSERT
    // here leaves only this helper, not the test that called it.
    ASSERT_TRUE(pumpUntil([&] { return events[Socket::CONNECT] == 1 && server.is_open(); }));
  }

  std::shared_ptr<platform::runtime::ManualClock> clock =
      std::make_shared<platform::runtime::ManualClock>();
  // Declared before the acceptor and the server socket because both are built on its io context
  // and must be destroyed before it.
  platform::runtime::Runtime runtime{clock};
  tcp::acceptor acceptor{runtime.io()};
  tcp::socket server{runtime.io()};
  int port = 0;
  bool listening = false;
  std::shared_ptr<Socket> socket = Socket::create();
  std::map<std::string, int> events;
  std::string received;
};

}  // namespace

TEST_F(SocketTest, BytesTravelBothWays) {
  connectAndAccept();
  EXPECT_TRUE(socket->connected());
  const std::string hello = "hello";
  socket->writeBytes(reinterpret_cast<const uint8_t*>(hello.data()), hello.size());
  socket->flush();
  // The asynchronous read writes into this string, so it has to outlive the read.
  std::string got(5, '\0');
  asio::async_read(server, asio::buffer(got), [](const asio::error_code&, size_t) {});
  ASSERT_TRUE(pumpUntil([&] { return got == hello; }));
  // A blocking write is done with the temporary string before it is destroyed; an asynchronous one
  // would not be.
  asio::write(server, asio::buffer(std::string("world!")));
  ASSERT_TRUE(pumpUntil([&] { return received == "world!"; }));
  EXPECT_EQ(events[Socket::CLOSE] + events[Socket::IO_ERROR], 0);
}

TEST_F(SocketTest, ThePeersCloseIsReportedOnceAndOurOwnNever) {
  struct Case {
    const char* name;
    bool ourClose;
  };
  for (const Case c : {Case{"peer closes", false}, Case{"we close first", true}}) {
    SCOPED_TRACE(c.name);
    events.clear();
    // A fresh socket for each round, without the fixture's listeners, so the two events that
    // matter here are counted again.
    socket = Socket::create();
    socket
        ->addEventListener(Socket::CLOSE,
                           [this](platform::display::Event&) { ++events[Socket::CLOSE]; })
        .detach();
    socket
        ->addEventListener(Socket::CONNECT,
                           [this](platform::display::Event&) { ++events[Socket::CONNECT]; })
        .detach();
    connectAndAccept();
    if (c.ourClose) {
      socket->close();
      EXPECT_FALSE(socket->connected());
    }
    server.close();
    if (c.ourClose) {
      settle();
      EXPECT_EQ(events[Socket::CLOSE], 0);
    } else {
      ASSERT_TRUE(pumpUntil([&] { return events[Socket::CLOSE] == 1; }));
      settle();
      EXPECT_EQ(events[Socket::CLOSE], 1);
      EXPECT_FALSE(socket->connected());
    }
    // Whichever side closed, writing afterwards throws.
    const uint8_t byte = 1;
    EXPECT_THROW(socket->writeBytes(&byte, 1), std::runtime_error);
  }
}

TEST_F(SocketTest, ConnectionsThatCannotBeMadeAreIoErrors) {
  struct Case {
    const char* name;
    std::string host;
    int port;
  };
  // 70000 is above 65535, the highest port number, and must be reported as an event like a
  // refusal.
  const Case cases[] = {
      {"refused", "127.0.0.1", port},  // bound, not listening
      {"no such port", "127.0.0.1", 70000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // The same socket serves both cases, so a failed attempt must leave it able to try again.
    socket->connect(c.host, c.port);
    ASSERT_TRUE(pumpUntil([&] { return events[Socket::IO_ERROR] == 1; }));
    settle();
    EXPECT_EQ(events[Socket::IO_ERROR], 1);
    EXPECT_EQ(events[Socket::CLOSE] + events[Socket::CONNECT], 0);
    EXPECT_FALSE(socket->lastError().empty());
  }
}

TEST_F(SocketTest, WritingBeforeAConnectionThrowsAndClosingTwiceIsHarmless) {
  const uint8_t byte = 1;
  EXPECT_THROW(socket->writeBytes(&byte, 1), std::runtime_error);
  EXPECT_THROW(socket->flush(), std::runtime_error);
  socket->close();
  socket->close();
  settle();
  // The map gains an entry only when an event is counted or looked up with [], so this test must
  // not index it earlier.
  EXPECT_TRUE(events.empty());
}

TEST_F(SocketTest, ReadingWaitsUntilTheInboxIsTakenAndThePeersCloseComesAfterIt) {
  // A reader that leaves the bytes where they are for now.
  socket = Socket::create();
  for (const char* type : {Socket::CONNECT, Socket::CLOSE, Socket::SOCKET_DATA})
    socket->addEventListener(type, [this, type](platform::display::Event&) { ++events[type]; })
        .detach();
  connectAndAccept();
  asio::write(server, asio::buffer(std::string("hello")));
  // Ends the peer's sending side right behind the bytes, so the close is already on its way while
  // "hello" waits unread.
  server.shutdown(tcp::socket::shutdown_send);
  ASSERT_TRUE(pumpUntil([&] { return events[Socket::SOCKET_DATA] == 1; }));
  settle();
  EXPECT_EQ(events[Socket::CLOSE], 0) << "the close overtook bytes not yet taken";
  EXPECT_EQ(socket->bytesAvailable(), 5u);
  std::vector<uint8_t> chunk;
  socket->readAll(chunk);
  EXPECT_EQ(std::string(chunk.begin(), chunk.end()), "hello");
  // Emptying the inbox is what lets the close through.
  ASSERT_TRUE(pumpUntil([&] { return events[Socket::CLOSE] == 1; }));
  EXPECT_EQ(events[Socket::SOCKET_DATA], 1);
}
