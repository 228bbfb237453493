// The session against servers that misbehave on loopback: one that streams
// more than a turn of the loop should handle, one that accepts and never
// speaks, one that stops in the middle of the handshake. The server is a bare
// acceptor on the test's own loop, so it needs nothing of the stand-in server.
#include <gtest/gtest.h>

#include <algorithm>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "client/net/XNet.h"
#include "xp/xNet.pb.h"

using asio::ip::tcp;
using quorvel::net::XNet;

namespace {

// Accepts every connection and keeps it open; what it sends is up to the test.
struct BareServer {
  explicit BareServer(asio::io_context& io) : acceptor(io) {
    acceptor.open(tcp::v4());
    acceptor.bind(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
    acceptor.listen();
    port = acceptor.local_endpoint().port();
    accept();
  }
  void accept() {
    auto peer = std::make_shared<tcp::socket>(acceptor.get_executor());
    acceptor.async_accept(*peer, [this, peer](const asio::error_code& ec) {
      if (ec) return;
      peers.push_back(peer);
      if (onAccept) onAccept(peer);
      accept();
    });
  }
  tcp::acceptor acceptor;
  int port = 0;
  std::vector<std::shared_ptr<tcp::socket>> peers;  // never read: the client's frames pile up
  std::function<void(const std::shared_ptr<tcp::socket>&)> onAccept;
};

// A message that carries its place in the stream and a filler of letters
// that deflate only so far.
::xp::xNet::NotifyAuInfo numberedMessage(int index, size_t filler) {
  ::xp::xNet::NotifyAuInfo m;
  std::string text = std::to_string(index) + ":";
  uint32_t x = 2463534242u + static_cast<uint32_t>(index);
  while (text.size() < filler) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    text += static_cast<char>('a' + x % 26);
  }
  m.set_sdksession(text);
  return m;
}

struct XNetHostileServer : nettest::ManualLoop {
  size_t attempts() const { return traces.count("XSocket connecting ..."); }

  BareServer server{runtime.io()};
  XNet net;
};

}  // namespace

TEST_F(XNetHostileServer,
       AStreamIsHandledInTurnSizedSlicesInOrderWithTimersBetweenAndItsCloseLast) {
  struct Case {
    const char* name;
    int frames;
    size_t filler;
  };
  const Case cases[] = {
      {"many small frames", 3 * XNet::MaxFramesPerTurn + 5, 0},
      {"large frames", 2 * static_cast<int>(XNet::MaxBytesPerTurn / (60 * 1024)) + 5, 60 * 1024},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // What each frame counts against a turn's share: its bytes on the wire
    // or, when more, the bytes it inflates to.
    std::vector<size_t> cost;
    auto stream = std::make_shared<std::vector<uint8_t>>();
    for (int i = 0; i < c.frames; ++i) {
      const auto message = numberedMessage(i, c.filler);
      const auto frame = nettest::frameOf(message);
      cost.push_back(std::max(frame.size() - 4, nettest::serialized(message).size()));
      stream->insert(stream->end(), frame.begin(), frame.end());
    }
    // The whole stream at once, then the server's close right behind it.
    server.onAccept = [stream](const std::shared_ptr<tcp::socket>& peer) {
      asio::async_write(*peer, asio::buffer(*stream),
                        [peer, stream](const asio::error_code&, size_t) {
                          asio::error_code ignored;
                          peer->shutdown(tcp::socket::shutdown_send, ignored);
                        });
    };

    std::vector<int> got;
    std::map<uint64_t, std::vector<int>> byTurn;
    std::optional<size_t> timerAt, closedAt;
    auto listener = net.addEventListener("xp.xNet.NotifyAuInfo", [&](quorvel::xp::ProtoEvent& e) {
      const int index = std::stoi(e.messageAs<::xp::xNet::NotifyAuInfo>()->sdksession());
      got.push_back(index);
      byTurn[runtime.turn()].push_back(index);
      // Due at once: it must not wait for the end of the stream.
      if (got.size() == 1)
        listening += runtime.timers().setTimeout(0, [&] { timerAt = got.size(); });
    });
    net.reset();
    net.onSessionDisconnect = [&] { closedAt = got.size(); };
    net.open("127.0.0.1", server.port, "lord", "", false);
    net.stopReconnect();  // the close is reported at once
    ASSERT_TRUE(pumpUntil([&] { return closedAt.has_value(); }));
    listener.reset();

    std::vector<int> all(static_cast<size_t>(c.frames));
    for (int i = 0; i < c.frames; ++i) all[static_cast<size_t>(i)] = i;
    EXPECT_EQ(got, all) << "frames lost or out of order";
    EXPECT_EQ(closedAt, got.size()) << "the close overtook frames sent before it";
    ASSERT_TRUE(timerAt.has_value());
    EXPECT_LT(*timerAt, got.size()) << "the timer waited for the whole stream";
    EXPECT_GE(byTurn.size(), 2u);
    for (const auto& [turn, frames] : byTurn) {
      EXPECT_LE(frames.size(), static_cast<size_t>(XNet::MaxFramesPerTurn)) << "turn " << turn;
      size_t bytesBeforeLast = 0;
      for (size_t i = 0; i + 1 < frames.size(); ++i)
        bytesBeforeLast += cost[static_cast<size_t>(frames[i])];
      EXPECT_LT(bytesBeforeLast, XNet::MaxBytesPerTurn) << "turn " << turn;
    }
  }
}

TEST_F(XNetHostileServer, AStalledHandshakeTimesOutAsABrokenConnectionAndTheLastAttemptIsReported) {
  ::xp::xNet::Challenge challenge;
  challenge.set_sid(5);
  challenge.set_sc("challenge");
  struct Case {
    const char* name;
    std::vector<uint8_t> says;  // all the server ever sends on a connection
    const char* clientsLast;    // what the client has sent by then
  };
  const Case cases[] = {
      {"accepts and never speaks", {}, "send: xp.xNet.Version"},
      {"stops after its challenge", nettest::frameOf(challenge), "send: xp.xNet.Response"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    traces.clear();
    server.peers.clear();
    auto says = std::make_shared<std::vector<uint8_t>>(c.says);
    server.onAccept = [says](const std::shared_ptr<tcp::socket>& peer) {
      if (!says->empty())
        asio::async_write(*peer, asio::buffer(*says),
                          [peer, says](const asio::error_code&, size_t) {});
    };
    int connectErrors = 0;
    int disconnects = 0;
    net.reset();
    net.onConnectError = [&] { ++connectErrors; };
    net.onSessionDisconnect = [&] { ++disconnects; };
    net.open("127.0.0.1", server.port, "lord", "", false);
    const size_t attemptsInAll = XNet::MaxReconnectTimes + 1;
    for (size_t attempt = 1; attempt <= attemptsInAll; ++attempt) {
      ASSERT_EQ(attempts(), attempt);
      ASSERT_TRUE(pumpUntil([&] { return traces.count(c.clientsLast) == attempt; })) << attempt;
      // The clock has not moved since this attempt began connecting.
      runtime.advance(XNet::HandshakeTimeoutMs - 1);
      EXPECT_EQ(traces.count("handshake timed out"), attempt - 1)
          << "timed out early, attempt " << attempt;
      runtime.advance(1);
      ASSERT_EQ(traces.count("handshake timed out"), attempt) << attempt;
      if (attempt == attemptsInAll) break;
      EXPECT_EQ(disconnects, 0) << attempt;
      runtime.advance(XNet::ReconnectDelayMs);
    }
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(connectErrors, 0);
    EXPECT_EQ(server.peers.size(), attemptsInAll);
    runtime.advance(60000);
    EXPECT_EQ(attempts(), attemptsInAll);
    EXPECT_EQ(disconnects, 1);
  }
}

TEST_F(XNetHostileServer, TheHandshakeTimeStopsAtTheOnlineMessage) {
  ::xp::xNet::OnlineMsg online;
  online.set_userid("777");
  online.set_token("t");
  auto says = std::make_shared<std::vector<uint8_t>>(nettest::frameOf(online));
  server.onAccept = [says](const std::shared_ptr<tcp::socket>& peer) {
    asio::async_write(*peer, asio::buffer(*says), [peer, says](const asio::error_code&, size_t) {});
  };
  int failures = 0;
  net.onConnectError = [&] { ++failures; };
  net.onSessionDisconnect = [&] { ++failures; };
  net.open("127.0.0.1", server.port, "lord", "", false);
  ASSERT_TRUE(pumpUntil([&] { return traces.contains("send: xp.login.Login"); }));
  runtime.advance(5 * XNet::HandshakeTimeoutMs);
  EXPECT_FALSE(traces.contains("handshake timed out"));
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(attempts(), 1u);
}

TEST_F(XNetHostileServer, AConnectThatNeverCompletesTimesOutAsAConnectError) {
  // Only the timers run: the loop never hears that a connection was made.
  int connectErrors = 0;
  int disconnects = 0;
  net.onConnectError = [&] { ++connectErrors; };
  net.onSessionDisconnect = [&] { ++disconnects; };
  net.open("127.0.0.1", server.port, "lord", "", false);
  const size_t attemptsInAll = XNet::MaxReconnectTimes + 1;
  for (size_t attempt = 1; attempt <= attemptsInAll; ++attempt) {
    ASSERT_EQ(attempts(), attempt);
    clock->advance(XNet::HandshakeTimeoutMs);
    runtime.timers().fireDue();
    ASSERT_EQ(traces.count("handshake timed out"), attempt);
    if (attempt == attemptsInAll) break;
    EXPECT_EQ(connectErrors, 0) << attempt;
    clock->advance(XNet::ReconnectDelayMs);
    runtime.timers().fireDue();
  }
  EXPECT_EQ(connectErrors, 1);
  EXPECT_EQ(disconnects, 0);
}
