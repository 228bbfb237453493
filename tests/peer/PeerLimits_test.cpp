// What the server holds on to and how much it takes at once: a bounded record
// of what it received, a cap on a connection's unfinished frame, the inflate
// limit, and floods handled a slice at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "client/net/Adler32.h"
#include "client/net/PacketCodec.h"
#include "client/xp/MessageContract.h"
#include "support/ManualRuntime.h"
#include "support/PeerClient.h"
#include "support/PeerHarness.h"
#include "xp/req.pb.h"
#include "xp/xNet.pb.h"

using quorvel::net::PacketCodec;

namespace {

struct PeerLimits : peertest::ManualRuntime {
  static xp::req::SyncTime sync(int64_t c1) {
    xp::req::SyncTime m;
    m.set_c1(c1);
    return m;
  }
  // A frame of this flag and payload as it travels before any key.
  static std::vector<uint8_t> rawFrame(uint8_t flag, const std::vector<uint8_t>& payload) {
    // The length field, the flag, the payload, the checksum of flag and payload.
    const size_t body = 1 + payload.size();
    std::vector<uint8_t> frame(4 + body + 4);
    frame[4] = flag;
    std::copy(payload.begin(), payload.end(), frame.begin() + 5);
    quorvel::net::Adler32 sum;
    sum.update(frame.data() + 4, body);
    PacketCodec::writeU32(frame.data(), static_cast<uint32_t>(body + 4));
    PacketCodec::writeU32(frame.data() + 4 + body, sum.getValue());
    return frame;
  }
  static std::vector<uint8_t> versionFrame(peertest::PeerClient& client) {
    xp::xNet::Version v;
    v.set_version(1);
    return client.frame(v);
  }
};

}  // namespace

TEST_F(PeerLimits, OnlyTheLastMessagesAreKeptByCountAndByBytes) {
  constexpr int sent = 500;
  // Every SyncTime below travels in a frame of the same length.
  std::string serialized;
  ASSERT_TRUE(quorvel::xp::writeMessage(sync(1001), serialized));
  const size_t frameLength = 1 + serialized.size() + 4;
  struct Case {
    const char* name;
    size_t count;
    size_t bytesInFrames;  // 0: no byte bound that matters
    size_t kept;
  };
  const Case cases[] = {
      {"by count", 50, 0, 50},
      {"by bytes", 1000, 20, 20},
      {"nothing", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    peer::PeerOptions options;
    options.keepReceived = c.count;
    if (c.bytesInFrames) options.keepReceivedBytes = c.bytesInFrames * frameLength;
    peertest::PeerHarness server(std::move(options));
    peertest::PeerClient client(server.port());
    ASSERT_TRUE(client.login());
    std::vector<uint8_t> flood;
    for (int i = 1; i <= sent; ++i) {
      auto f = client.frame(sync(1000 + i));
      flood.insert(flood.end(), f.begin(), f.end());
    }
    client.sendBytes(flood);
    ASSERT_TRUE(peertest::turnUntil([&] { return server.peer().log().total() == 4u + sent; }));
    const auto& kept = server.received();
    ASSERT_EQ(kept.size(), c.kept);
    // The newest, in order, with their fields.
    for (size_t i = 0; i < kept.size(); ++i) {
      const auto* m = dynamic_cast<const xp::req::SyncTime*>(kept[i].message.get());
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->c1(), static_cast<int64_t>(1000 + sent - c.kept + 1 + i));
      EXPECT_EQ(kept[i].seq, 4u + sent - c.kept + 1 + i);
    }
  }
}

TEST_F(PeerLimits, AFrameLongerThanTheLimitBreaksTheConnectionBeforeItIsWhole) {
  constexpr uint32_t limit = 4096;
  struct Case {
    const char* name;
    uint32_t length;  // the length field
    size_t bodySent;  // how much of the body follows it
    bool broken;
  };
  const Case cases[] = {
      {"a whole frame at the limit", limit, limit, false},
      {"a whole frame a byte over", limit + 1, limit + 1, true},
      {"a frame announced far over, half sent", 1u << 20, limit + 100, true},
      {"a length no frame may have", 0x7fffffff, 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    traces.clear();
    peer::PeerOptions options;
    options.maxFrameBytes = limit;
    peertest::PeerHarness server(std::move(options));
    peertest::PeerClient client(server.port());
    // The body's bytes do not make the checksum: a whole frame is dropped as garbage.
    std::vector<uint8_t> bytes(4 + c.bodySent, 0x5a);
    PacketCodec::writeU32(bytes.data(), c.length);
    client.sendBytes(bytes);
    if (c.broken) {
      EXPECT_TRUE(client.waitClosed());
      EXPECT_TRUE(traces.contains("connection broken"));
      continue;
    }
    ASSERT_TRUE(peertest::turnUntil([&] { return traces.contains("peer: checksum error"); }));
    client.sendBytes(versionFrame(client));
    EXPECT_NE(client.nextAs<xp::xNet::Challenge>(), nullptr);
  }
}

TEST_F(PeerLimits, APayloadInflatingPastTheLimitBreaksTheConnectionAsTheClientDoes) {
  struct Case {
    const char* name;
    std::vector<uint8_t> payload;
    bool broken;
    const char* trace;
  };
  std::vector<uint8_t> tooLarge, atLimit;
  PacketCodec::deflate(std::vector<uint8_t>(PacketCodec::MaxPayloadSize + 1).data(),
                       PacketCodec::MaxPayloadSize + 1, tooLarge);
  PacketCodec::deflate(std::vector<uint8_t>(PacketCodec::MaxPayloadSize).data(),
                       PacketCodec::MaxPayloadSize, atLimit);
  const Case cases[] = {
      {"one byte past the limit", tooLarge, true, "inflates past the limit"},
      {"at the limit", atLimit, false, "a message without type"},
      {"not a zlib stream", {1, 2, 3, 4, 5}, false, "does not inflate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    traces.clear();
    peertest::PeerHarness server;
    peertest::PeerClient client(server.port());
    client.sendBytes(rawFrame(1, c.payload));
    ASSERT_TRUE(peertest::turnUntil([&] { return traces.contains(c.trace); }));
    if (c.broken) {
      EXPECT_TRUE(client.waitClosed());
      continue;
    }
    client.sendBytes(versionFrame(client));
    EXPECT_NE(client.nextAs<xp::xNet::Challenge>(), nullptr);
  }
}

TEST_F(PeerLimits, AFloodIsHandledASliceAtATimeSoTimersRunAndNothingIsLost) {
  constexpr size_t perTurn = 40;
  constexpr int flood = 20000;
  peer::PeerOptions options;
  options.framesPerTurn = perTurn;
  options.keepReceived = flood + 10;
  options.keepReceivedBytes = 64u * 1024 * 1024;
  peertest::PeerHarness server(std::move(options));
  peertest::PeerClient client(server.port());
  ASSERT_TRUE(client.login());
  ASSERT_TRUE(peertest::turnUntil([&] { return server.peer().log().total() == 4; }));
  std::vector<uint8_t> bytes;
  for (int i = 1; i <= flood; ++i) {
    auto f = client.frame(sync(i));
    bytes.insert(bytes.end(), f.begin(), f.end());
  }
  // The client writes whatever the socket takes between turns; each turn's
  // socket poll and its timers take at most a slice each.
  size_t written = 0, worstTurn = 0, turns = 0, timersFired = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (server.peer().log().total() < 4u + flood && std::chrono::steady_clock::now() < end) {
    if (written < bytes.size())
      written += client.sendSome(bytes.data() + written, bytes.size() - written);
    const uint64_t before = server.peer().log().total();
    runtime.timers().setTimeout(0, [&] { ++timersFired; }).detach();
    runtime.runOnce();
    ++turns;
    worstTurn = std::max<size_t>(worstTurn, server.peer().log().total() - before);
  }
  ASSERT_EQ(server.peer().log().total(), 4u + flood);
  EXPECT_LE(worstTurn, 2 * perTurn);
  EXPECT_GE(turns, flood / (2 * perTurn));
  EXPECT_GE(timersFired, turns);
  // In order, none lost.
  const auto& kept = server.received();
  ASSERT_EQ(kept.size(), 4u + flood);
  for (int i = 1; i <= flood; ++i)
    ASSERT_EQ(dynamic_cast<const xp::req::SyncTime&>(*kept[3 + i].message).c1(), i) << i;
}
