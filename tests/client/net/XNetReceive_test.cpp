// The receive path of the session fed chunk by chunk, without a connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "client/net/PacketCodec.h"
#include "client/net/XNet.h"
#include "client/net/XSecurity.h"
#include "client/xp/MessageContract.h"
#include "xp/data.pb.h"
#include "xp/xNet.pb.h"

using quorvel::net::PacketCodec;
using quorvel::net::XNet;
using quorvel::net::XSecurity;

namespace {

::xp::data::ReqResult answer(int reqType) {
  ::xp::data::ReqResult m;
  // The request type is the tag the tests tell frames apart by: the fixture's listener records it,
  // so each answer in a stream gets its own number.
  m.set_reqtype(reqType);
  m.set_success(1);
  return m;
}

struct XNetReceive : nettest::ManualLoop {
  // One entry goes into got for each answer dispatched, in order of arrival. Comparing got with a
  // list therefore checks for lost, repeated and reordered frames at once.
  XNetReceive() {
    listening += net.addEventListener("xp.data.ReqResult", [this](quorvel::xp::ProtoEvent& e) {
      got.push_back(e.messageAs<::xp::data::ReqResult>()->reqtype());
    });
  }
  // Passes the half-open range [from, to) as one chunk, so two calls that share a boundary neither
  // repeat nor skip a byte. With from equal to to, the session receives an empty chunk.
  void feed(const std::vector<uint8_t>& bytes, size_t from, size_t to) {
    net.onRecieve(std::vector<uint8_t>(bytes.begin() + from, bytes.begin() + to));
  }
  XNet net;
  std::vector<int> got;
};

}  // namespace

// One session serves every cut, so each round also depends on the one before it having left no
// byte in the buffer: a leftover would shift the start of the next frame.
TEST_F(XNetReceive, AFrameCutAtAnyByteIsDispatchedOnceWhenItsLastByteArrives) {
  const auto first = nettest::frameOf(answer(1));
  const auto second = nettest::frameOf(answer(2));
  const auto bytes = nettest::join({first, second});
  // Both ends are included: cut 0 makes the first chunk empty, and cut bytes.size() makes the
  // second one empty.
  for (size_t cut = 0; cut <= bytes.size(); ++cut) {
    got.clear();
    feed(bytes, 0, cut);
    // The larger bound is tested first. With a first frame of N bytes, a cut at N - 1 completes
    // nothing, N completes one frame, and only the full length completes two.
    const size_t complete = cut >= bytes.size() ? 2 : cut >= first.size() ? 1 : 0;
    EXPECT_EQ(got.size(), complete) << "cut at " << cut;
    feed(bytes, cut, bytes.size());
    EXPECT_EQ(got, (std::vector<int>{1, 2})) << "cut at " << cut;
  }
  // And one byte at a time.
  got.clear();
  // After this feed i + 1 bytes have arrived, hence the comparison with i + 1 and not with i.
  for (size_t i = 0; i < bytes.size(); ++i) {
    feed(bytes, i, i + 1);
    EXPECT_EQ(got.size(), i + 1 >= bytes.size() ? 2u : i + 1 >= first.size() ? 1u : 0u) << i;
  }
}

TEST_F(XNetReceive, TwoFramesAndThreeBytesOfAThirdInOneChunk) {
  const auto third = nettest::frameOf(answer(3));
  const auto bytes =
      nettest::join({nettest::frameOf(answer(1)), nettest::frameOf(answer(2)), third});
  // Everything but the third frame, plus its first three bytes. The length prefix takes four, so
  // the session cannot yet know how long the third frame is and has to keep the fragment for the
  // next chunk.
  const size_t head = bytes.size() - third.size() + 3;
  feed(bytes, 0, head);
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
  feed(bytes, head, bytes.size());
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
}

TEST_F(XNetReceive, ABadChecksumDropsThatFrameOnly) {
  auto bad = nettest::frameOf(answer(1));
  // Flipping one bit leaves the length as it was, so the session can still find where the next
  // frame starts.
  bad.back() ^= 0x01;
  const auto bytes = nettest::join({bad, nettest::frameOf(answer(2))});
  feed(bytes, 0, bytes.size());
  EXPECT_EQ(got, (std::vector<int>{2}));
  EXPECT_EQ(traces.count("XClient.onRecievePacket checksum error"), 1u);
}

TEST_F(XNetReceive, AnyNonZeroFlagInflatesAndZeroDoesNot) {
  // The same message travels plain and deflated, so a 7 in got means the payload was opened the
  // way its flag asks.
  const std::string plain = nettest::serialized(answer(7));
  std::vector<uint8_t> z;
  PacketCodec::deflate(reinterpret_cast<const uint8_t*>(plain.data()), plain.size(), z);
  const std::string deflated(z.begin(), z.end());
  // Flags 2 and 1 go with the deflated bytes and 0 with the plain ones, which gives three answers.
  // Flag 2 shows that the test is for non-zero, not for the value 1.
  const auto bytes =
      nettest::join({nettest::rawFrame(2, deflated), nettest::rawFrame(0, plain),
                     nettest::rawFrame(1, deflated), nettest::rawFrame(0, deflated)});
  feed(bytes, 0, bytes.size());
  // The last one is a zlib stream taken as a message: dropped by the dispatcher.
  EXPECT_EQ(got, (std::vector<int>{7, 7, 7}));
  EXPECT_TRUE(traces.contains("dispatch error"));
}

TEST_F(XNetReceive, TheServersKeyExchangeKeysTheNextFrameOfTheSameChunk) {
  ::xp::xNet::KeyExchange exchange;
  exchange.set_key("server-key-bytes");
  // The same sixteen bytes as the string given to the exchange. The exchange itself goes in the
  // clear, and the frames behind it can be read only if the session has taken the key before it
  // reaches them.
  XSecurity serverKey(std::vector<uint8_t>{'s', 'e', 'r', 'v', 'e', 'r', '-', 'k', 'e', 'y', '-',
                                           'b', 'y', 't', 'e', 's'});
  net.stopReconnect();
  // Braced initialisers are evaluated left to right, so serverKey enciphers answer 5 before answer
  // 6, the order in which the session reads them.
  const auto bytes =
      nettest::join({nettest::frameOf(exchange), nettest::frameOf(answer(5), &serverKey),
                     nettest::frameOf(answer(6), &serverKey)});
  feed(bytes, 0, bytes.size());
  EXPECT_EQ(got, (std::vector<int>{5, 6}));
  // Its answer had no connection to go to: traced, not thrown.
  EXPECT_TRUE(traces.contains("xp.xNet.KeyExchange not sent: the session is not connected"));
}

TEST_F(XNetReceive, ShortFramesAreSkippedAndOversizedOnesBreakTheConnection) {
  int disconnects = 0;
  net.stopReconnect();  // no tries left: the break is reported at once
  net.onSessionDisconnect = [&] { ++disconnects; };

  // A length of 2, high byte first, and the two bytes it announces. Skipping exactly these six
  // bytes is what lets the following answer be read.
  std::vector<uint8_t> tiny{0, 0, 0, 2, 0xaa, 0xbb};
  feed(nettest::join({tiny, nettest::frameOf(answer(1))}), 0,
       tiny.size() + nettest::frameOf(answer(1)).size());
  EXPECT_EQ(got, (std::vector<int>{1}));
  EXPECT_TRUE(traces.contains("bad frame: length 2"));
  // A frame that is too short costs only itself; the connection stays.
  EXPECT_EQ(disconnects, 0);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // Only the four length bytes are built. The announced body never comes, so the refusal has to
  // rest on the prefix alone.
  std::vector<uint8_t> huge(4);
  PacketCodec::writeU32(huge.data(), PacketCodec::MaxFrameLength + 1);
  // One byte beyond the limit once inflated, while the run of zeros deflates to little, so it is
  // the inflated size that gets this frame refused and not its size on the wire.
  std::vector<uint8_t> zeros(PacketCodec::MaxPayloadSize + 1, 0);
  std::vector<uint8_t> bomb;
  PacketCodec::deflate(zeros.data(), zeros.size(), bomb);
  const Case cases[] = {
      {"frame above the limit", huge},
      {"payload inflating past the limit",
       nettest::rawFrame(1, std::string(bomb.begin(), bomb.end()))},
  };
  // The cases share one session, so the second also shows that it can be used after the break of
  // the first.
  for (const auto& c : cases) {
    got.clear();
    disconnects = 0;
    // What follows in the same chunk belongs to a connection that is gone.
    feed(nettest::join({c.bytes, nettest::frameOf(answer(9))}), 0,
         c.bytes.size() + nettest::frameOf(answer(9)).size());
    // A payload of 16 MiB is opened a share at a time, over a few turns.
    for (int turn = 0; turn < 16 && disconnects == 0; ++turn) runtime.runOnce();
    EXPECT_EQ(disconnects, 1) << c.name;
    EXPECT_TRUE(got.empty()) << c.name;
    EXPECT_TRUE(traces.contains("connection dropped")) << c.name;
    // The buffer starts empty again: a good frame is read normally (on the
    // next turn when the refused one used up this turn's share).
    const auto good = nettest::frameOf(answer(4));
    // Had the answer 9 stayed in the buffer, it would turn up in got ahead of this 4.
    feed(good, 0, good.size());
    runtime.runOnce();
    EXPECT_EQ(got, (std::vector<int>{4})) << c.name;
  }
}

// The reset comes from inside a dispatch, while the session is still working through the chunk.
// Answer 2 has already been received by then and must not be delivered to the session that starts
// over.
TEST_F(XNetReceive, AListenerThatResetsTheSessionStopsTheRestOfTheChunk) {
  listening += net.addEventListener("xp.data.ReqResult", [this](quorvel::xp::ProtoEvent& e) {
    if (e.messageAs<::xp::data::ReqResult>()->reqtype() == 1) net.reset();
  });
  const auto bytes = nettest::join({nettest::frameOf(answer(1)), nettest::frameOf(answer(2))});
  feed(bytes, 0, bytes.size());
  EXPECT_EQ(got, (std::vector<int>{1}));
}

TEST_F(XNetReceive, SendWithoutAConnectionOrWithoutRequiredValues) {
  ::xp::data::ReqResult m = answer(1);
  // The message is complete, so the missing connection is the only reason for the false.
  EXPECT_FALSE(net.send(m));
  EXPECT_TRUE(traces.contains("xp.data.ReqResult not sent: the session is not connected"));
  traces.clear();
  ::xp::xNet::Response incomplete;  // identify and response have no value
  EXPECT_FALSE(net.send(incomplete));
  // A message that can be written leaves its "send: " line even without a connection, as the
  // challenge test below relies on. No such line here means the values are checked before the
  // sender traces anything.
  EXPECT_FALSE(traces.contains("send: "));
  EXPECT_TRUE(traces.contains("cannot be written"));
}

TEST_F(XNetReceive, TheChallengesSessionNumberReachesNoTraceLineEitherWay) {
  ::xp::xNet::Challenge challenge;
  // Nine digits that will not turn up in a trace line by chance, so finding them means the number
  // was printed.
  challenge.set_sid(918273645);
  challenge.set_sc("sc");
  const auto frame = nettest::frameOf(challenge);
  feed(frame, 0, frame.size());  // received: the dispatcher's line
  net.send(challenge);           // sent: the sender's line
  // Both lines have to exist first; without them the search below would pass with nothing to
  // search.
  ASSERT_TRUE(traces.contains("dispatch: xp.xNet.Challenge"));
  ASSERT_TRUE(traces.contains("send: xp.xNet.Challenge"));
  for (const auto& line : traces.lines())
    EXPECT_EQ(line.find("918273645"), std::string::npos) << line;
}

TEST_F(XNetReceive, FramesThatInflateFarAreSharedOutOverTurnsByTheBytesTheyInflateTo) {
  // Each about 1 KB on the wire and 1 MiB once inflated: counted on the wire,
  // the whole stream would fit in one turn.
  constexpr int Frames = 13;
  std::vector<std::vector<uint8_t>> frames;
  size_t inflated = 0;
  for (int i = 0; i < Frames; ++i) {
    ::xp::data::SystemMessage m;
    m.set_id(i);
    // Sixteen texts, each exactly at the bound and so still accepted. Each repeats a single
    // letter, which is why the frame deflates so far.
    for (int k = 0; k < 16; ++k)
      m.add_strparams(std::string(quorvel::xp::kMaxFieldBytes, static_cast<char>('a' + k)));
    frames.push_back(nettest::frameOf(m));
    // The messages differ only in a small id, so the size of the last one serves for them all.
    inflated = nettest::serialized(m).size();
  }
  const auto stream = nettest::join(frames);
  ASSERT_LT(stream.size(), XNet::MaxBytesPerTurn / 4) << "the frames must be small on the wire";
  // Guards the test itself: if the budget grew until the whole stream fitted in a few turns, the
  // checks below would no longer show any sharing.
  ASSERT_GT(static_cast<size_t>(Frames) * inflated, 3 * XNet::MaxBytesPerTurn);

  std::vector<int> order;
  std::map<uint64_t, int> byTurn;
  listening += net.addEventListener("xp.data.SystemMessage", [&](quorvel::xp::ProtoEvent& e) {
    order.push_back(e.messageAs<::xp::data::SystemMessage>()->id());
    ++byTurn[runtime.turn()];
  });
  runtime.runOnce();  // a turn begun, as the socket's handler runs in one
  feed(stream, 0, stream.size());
  // Ends as soon as all frames are in. The bound of 52 turns makes a lost frame fail in the
  // comparison below instead of looping for ever.
  for (int turn = 0; turn < 4 * Frames && static_cast<int>(order.size()) < Frames; ++turn)
    runtime.runOnce();

  std::vector<int> all(Frames);
  for (int i = 0; i < Frames; ++i) all[static_cast<size_t>(i)] = i;
  EXPECT_EQ(order, all) << "frames lost or out of order";
  // A turn stops once the frames it handled reach the budget: all but its
  // last lie below it.
  const int perTurn = static_cast<int>((XNet::MaxBytesPerTurn + inflated - 1) / inflated);
  // The division above rounds up. With a budget of 4,000,000 and frames of 1,050,000 bytes, three
  // frames make 3,150,000 and the turn goes on; the fourth reaches the budget, so perTurn is 4.
  // Thirteen frames then need at least 13 / 4 = 3 turns.
  EXPECT_GE(byTurn.size(), static_cast<size_t>(Frames / perTurn));
  for (const auto& [turn, handled] : byTurn) EXPECT_LE(handled, perTurn) << "turn " << turn;
}

TEST_F(XNetReceive, OneFrameThatInflatesFarIsOpenedOverTurnsAndTheNextWaitsForIt) {
  // One message of three turns' worth once inflated, enciphered, then an
  // answer in the same chunk: the answer comes only after it, in order.
  XSecurity key(std::vector<uint8_t>{5, 4, 3});
  // Keys the receiving side directly, without a handshake, with the same bytes the test enciphers
  // with.
  net.inKey(std::make_unique<XSecurity>(std::vector<uint8_t>{5, 4, 3}));
  ::xp::data::SystemMessage big;
  // The division may round down, and the extra text takes the total past three budgets. With a
  // budget of 1000 and texts of 100 bytes, 31 texts make 3100.
  const size_t texts = 3 * XNet::MaxBytesPerTurn / quorvel::xp::kMaxFieldBytes + 1;
  for (size_t k = 0; k < texts; ++k)
    big.add_strparams(std::string(quorvel::xp::kMaxFieldBytes, static_cast<char>('a' + k % 26)));
  const auto stream =
      nettest::join({nettest::frameOf(big, &key), nettest::frameOf(answer(1), &key)});
  std::vector<std::string> order;
  std::map<std::string, uint64_t> turnOf;
  listening += net.addEventListener("xp.data.SystemMessage", [&](quorvel::xp::ProtoEvent& e) {
    // The listener hears of the message once, with all its texts, however many turns the opening
    // took.
    EXPECT_EQ(e.messageAs<::xp::data::SystemMessage>()->strparams_size(), static_cast<int>(texts));
    order.push_back("big");
    turnOf["big"] = runtime.turn();
  });
  listening += net.addEventListener("xp.data.ReqResult", [&](quorvel::xp::ProtoEvent&) {
    order.push_back("answer");
    turnOf["answer"] = runtime.turn();
  });
  runtime.runOnce();
  const uint64_t first = runtime.turn();
  feed(stream, 0, stream.size());
  for (int turn = 0; turn < 16 && order.size() < 2; ++turn) runtime.runOnce();
  EXPECT_EQ(order, (std::vector<std::string>{"big", "answer"}));
  // Shares taken in turns first, first + 1 and first + 2 cover three budgets at most, and the
  // message is larger than that, so its end falls in first + 3 or later.
  EXPECT_GE(turnOf["big"], first + 3)
      << "the big frame was opened in fewer turns than its size asks";
}

TEST_F(XNetReceive, AMessageWithATextBeyondTheBoundIsDroppedWithATraceAndTheSessionGoesOn) {
  auto online = [](size_t idBytes) {
    ::xp::xNet::OnlineMsg m;
    m.set_userid(std::string(idBytes, 'u'));
    m.set_token("t");
    return nettest::frameOf(m);
  };
  const size_t bound = quorvel::xp::kMaxFieldBytes;
  // The refused message stands between two good answers: the first shows the stream was in order
  // before it, the second that only this one was dropped.
  const auto refused =
      nettest::join({nettest::frameOf(answer(1)), online(bound + 1), nettest::frameOf(answer(2))});
  feed(refused, 0, refused.size());
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
  EXPECT_TRUE(traces.contains("dispatch error DecodeError: Bad data format: OnlineMsg.userid of " +
                              std::to_string(bound + 1) + " bytes is longer than " +
                              std::to_string(bound)));
  EXPECT_TRUE(net.uid().empty()) << "the refused message reached the session";
  // An accepted online message makes the session send a login that carries the user id, so this
  // line would betray a message that was only partly refused.
  EXPECT_FALSE(traces.contains("send: xp.login.Login")) << "the refused user id was echoed";

  // The bound is inclusive: a text of exactly that many bytes is accepted, one byte more is not.
  const auto atTheBound = online(bound);
  feed(atTheBound, 0, atTheBound.size());
  EXPECT_EQ(net.uid().size(), bound);
}
