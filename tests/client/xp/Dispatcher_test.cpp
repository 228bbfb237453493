// The dispatcher: the type table, delivery to the listeners of a class, and
// every way a payload or a listener can fail.
#include <gtest/gtest.h>

#include <stdexcept>

#include "client/xp/Dispatcher.h"
#include "client/xp/MessageContract.h"
#include "client/xp/TypeTable.h"
#include "client/xp/WireBytes.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Trace.h"
#include "xp/data.pb.h"
#include "xp/login.pb.h"
#include "xp/req.pb.h"
#include "xp/xNet.pb.h"

namespace quorvel::xp {
namespace {
using platform::runtime::TraceCapture;
using testing::fromHex;

// Returns what dispatch() returns: true when the payload was decoded and its listeners ran
// through, false when it was refused or a listener threw. The bytes live only for this call, so a
// listener that wants the message later has to keep messagePtr().
bool dispatchHex(Dispatcher& d, const std::string& hex, int64_t time = 1000) {
  std::string bytes = fromHex(hex);
  return d.dispatch(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), time);
}

// A ReqResult with type id 6619267 (0x650083), reqtype 7 and success 1. The id is a varint, seven
// bits to a byte with the lowest first: 3 + (1 << 7) + (20 << 14) + (3 << 21).
constexpr const char* kReqResult = "08 83 81 94 03 10 07 18 01";
// The bare id 6619664 (0x650210), which GemMount and MoveItems share, with no further fields.
constexpr const char* kMoveItems = "08 90 84 94 03";

// Trace output to stderr is a process-wide setting, so it is switched back on after each test. The
// lines still reach traces.
class DispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::runtime::setTraceToStderr(false); }
  void TearDown() override { platform::runtime::setTraceToStderr(true); }
  Dispatcher dispatcher;
  TraceCapture traces;
  // Declared after the dispatcher and so destroyed before it: the subscriptions are released while
  // the dispatcher still exists.
  platform::runtime::Scope subs;
};

TEST_F(DispatcherTest, TypeTableHasEveryClassAndOneClassPerId) {
  const TypeTable& table = TypeTable::instance();
  // A new message class changes these counts. There is one id fewer than there are names, 163
  // against 162, because GemMount and MoveItems have the same number.
  EXPECT_EQ(table.registrationCount(), 163u);
  EXPECT_EQ(table.names().size(), 163u);
  EXPECT_EQ(table.idCount(), 162u);
  EXPECT_EQ(table.idOf("xp.data.User"), 0x650064);
  EXPECT_EQ(table.idOf("xp.xNet.NotifyAuInfo"), 0x10008);
  EXPECT_EQ(table.idOf("xp.debug.Cmd"), 0x700000);
  EXPECT_EQ(table.idOf("xp.req.GetRmbCount"), 0x800002);
  EXPECT_EQ(table.idOf("xp.req.GemMount"), table.idOf("xp.req.MoveItems"));
  EXPECT_EQ(table.prototypeOf(0x650210)->GetDescriptor(), ::xp::req::MoveItems::descriptor());
  // Lookup takes the exact full name: no short form, no other case. ErrCode is refused although
  // its name is fully qualified.
  for (const char* name : {"User", "data.User", "xp.data.user", "xp.xNet.ErrCode", ""})
    EXPECT_FALSE(table.idOf(name)) << name;
  EXPECT_EQ(table.prototypeOf(0x10006), nullptr);  // the session module has no number 6
}

TEST_F(DispatcherTest, DeliversTypedMessagesWithTheirReceiveTime) {
  std::vector<std::string> heard;
  subs += dispatcher.addEventListener("xp.data.ReqResult", [&](ProtoEvent& e) {
    const auto* msg = e.messageAs<::xp::data::ReqResult>();
    // Inside a lambda ASSERT leaves just the listener, not the test. The comparison of heard below
    // then fails as well, since nothing was added.
    ASSERT_TRUE(msg);
    heard.push_back(e.type() + " " + std::to_string(msg->reqtype()) + " " +
                    std::to_string(e.receiveTime()));
  });
  // The time needs more than 32 bits, so a narrowing on its way to the event would show. The type
  // in the event is the id as decimal text.
  EXPECT_TRUE(dispatchHex(dispatcher, kReqResult, 1700000000123));
  EXPECT_EQ(heard, std::vector<std::string>{"6619267 7 1700000000123"});
  EXPECT_EQ(traces.count("dispatch: xp.data.ReqResult"), 1u);
  // A class without listeners is decoded, traced and discarded.
  EXPECT_TRUE(dispatchHex(dispatcher, "08 82 80 04 10 01 1A 00"));
  EXPECT_EQ(traces.count("dispatch: xp.xNet.Challenge"), 1u);
}

TEST_F(DispatcherTest, AMessageAListenerKeepsIsNeverOverwrittenByTheNext) {
  // ReqResult with reqtype 7 and 9, the second without its success field:
  // a message used again is emptied first.
  constexpr const char* kSeven = "08 83 81 94 03 10 07 18 01";
  constexpr const char* kNine = "08 83 81 94 03 10 09";
  std::vector<std::shared_ptr<const google::protobuf::Message>> kept;
  std::vector<std::string> heard;
  bool keep = false;
  subs += dispatcher.addEventListener("xp.data.ReqResult", [&](ProtoEvent& e) {
    // The debug text lists the fields that are set, so a success left over from the message before
    // would show up after reqType 9.
    heard.push_back(e.type() + " " + e.messageAs<::xp::data::ReqResult>()->ShortDebugString());
    // Holding this pointer is all a listener does to keep the message. The dispatcher must then
    // use another object for the next payload.
    if (keep) kept.push_back(e.messagePtr());
  });
  // Three rounds without keeping, where an object may be used again, then three kept, then one not
  // kept. The last one would overwrite a kept message if the dispatcher reused it too early.
  for (const char* hex : {kSeven, kNine, kSeven}) EXPECT_TRUE(dispatchHex(dispatcher, hex));
  keep = true;
  for (const char* hex : {kNine, kSeven, kNine}) EXPECT_TRUE(dispatchHex(dispatcher, hex));
  keep = false;
  EXPECT_TRUE(dispatchHex(dispatcher, kSeven));
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "6619267 type: 6619267 reqType: 7 success: 1",
                       "6619267 type: 6619267 reqType: 9",
                       "6619267 type: 6619267 reqType: 7 success: 1",
                       "6619267 type: 6619267 reqType: 9",
                       "6619267 type: 6619267 reqType: 7 success: 1",
                       "6619267 type: 6619267 reqType: 9",
                       "6619267 type: 6619267 reqType: 7 success: 1",
                   }));
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0]->ShortDebugString(), "type: 6619267 reqType: 9");
  EXPECT_EQ(kept[1]->ShortDebugString(), "type: 6619267 reqType: 7 success: 1");
  EXPECT_EQ(kept[2]->ShortDebugString(), "type: 6619267 reqType: 9");
}

TEST_F(DispatcherTest, SharedIdDecodesAsMoveItemsForBothNames) {
  std::vector<std::string> heard;
  auto listen = [&](const std::string& name) {
    // The name is captured by value because the parameter refers to a temporary string that is
    // gone once listen() returns, while the listener is called later.
    subs += dispatcher.addEventListener(name, [&heard, name](ProtoEvent& e) {
      EXPECT_TRUE(e.messageAs<::xp::req::MoveItems>());
      // The table has one prototype for the shared id, MoveItems, so a listener registered as
      // GemMount still gets a MoveItems and its cast to GemMount gives null.
      EXPECT_FALSE(e.messageAs<::xp::req::GemMount>());
      heard.push_back(name + " " + e.type());
    });
  };
  listen("xp.req.GemMount");
  listen("xp.req.MoveItems");
  EXPECT_TRUE(dispatcher.hasEventListener("xp.req.GemMount"));
  EXPECT_TRUE(dispatchHex(dispatcher, kMoveItems));
  EXPECT_EQ(heard,
            (std::vector<std::string>{"xp.req.GemMount 6619664", "xp.req.MoveItems 6619664"}));
}

TEST_F(DispatcherTest, BadPayloadsAreDroppedWithATraceLine) {
  struct Case {
    const char* what;
    const char* hex;
    const char* trace;
  };
  // The type has to come first, as field 1 in varint form. The tag 0D is field 1 too, but its low
  // three bits say fixed 32, so it counts as no type. In the row without a class, 86 80 04 is 6 +
  // (4 << 14) = 65542, or 0x10006, the number the table test shows to be free.
  const Case cases[] = {
      {"first field is not the type", "10 07 08 83 81 94 03",
       "dispatch error invalid message without type"},
      {"type as a fixed 32", "0D 83 00 65 00", "dispatch error invalid message without type"},
      {"empty", "", "dispatch error DecodeError"},
      {"ends inside the tag", "88", "dispatch error DecodeError"},
      {"ends inside the id", "08 83 81", "dispatch error DecodeError"},
      {"id without a class", "08 86 80 04",
       "dispatch error DecodeError: no message class for type id 65542."},
      {"field set twice", "08 83 81 94 03 18 01 18 01",
       "dispatch error DecodeError: Bad data format: ReqResult.success cannot be set twice."},
      {"bad nested message", "08 82 80 94 03 1A 05 08", "dispatch error DecodeError"},
  };
  // Shared by both listeners and never reset, so a single call during any of the bad payloads
  // would show in the checks at the end.
  int calls = 0;
  for (const char* name : {"xp.data.ReqResult", "xp.login.Result"})
    subs += dispatcher.addEventListener(name, [&](ProtoEvent&) { ++calls; });
  for (const Case& c : cases) {
    // Cleared for each case, so that the line found, and the first line printed on failure, belong
    // to this payload.
    traces.clear();
    EXPECT_FALSE(dispatchHex(dispatcher, c.hex)) << c.what;
    EXPECT_TRUE(traces.contains(c.trace))
        << c.what << ": " << (traces.lines().empty() ? "" : traces.lines()[0]);
    // The colon matters: a delivered message is traced as "dispatch:", a refused one as "dispatch
    // error", so this finds deliveries only.
    EXPECT_FALSE(traces.contains("dispatch:")) << c.what;
  }
  // Unknown fields past their bound: refused as a decode error.
  std::string bomb = fromHex("08 82 80 94 03");
  // The loop runs to the bound inclusive, which makes 4097 fields, one too many. Each is an empty
  // field 15, and the explicit length 2 keeps the zero byte that a plain C string would lose.
  for (size_t i = 0; i <= kMaxUnknownFields; ++i) bomb += std::string("\x7A\x00", 2);
  traces.clear();
  EXPECT_FALSE(dispatcher.dispatch(reinterpret_cast<const uint8_t*>(bomb.data()), bomb.size(), 1));
  EXPECT_TRUE(traces.contains(
      "dispatch error DecodeError: Bad data format: more than 4096 unknown fields in Result."))
      << (traces.lines().empty() ? "" : traces.lines()[0]);
  EXPECT_EQ(calls, 0);
  // The next good payload goes through as usual.
  EXPECT_TRUE(dispatchHex(dispatcher, kReqResult));
  EXPECT_EQ(calls, 1);
}

// However long a list comes, the reader's own bound is never reached: the
// list arrives cut to what the game holds (ListBounds_test has the rules).
TEST_F(DispatcherTest, AMessageWithALongerListThanTheReadersBoundArrivesCut) {
  std::vector<int32_t> heard;
  subs += dispatcher.addEventListener("xp.data.Award", [&](ProtoEvent& e) {
    heard.push_back(e.messageAs<::xp::data::Award>()->item_size());
  });
  ::xp::data::Award award;
  award.set_gold(5);
  // One entry more than the reader's bound: 65537, the count the trace line gives. Since the list
  // is cut to 1000 first, the message is delivered instead of refused.
  for (size_t i = 0; i <= kMaxRepeatedElements; ++i) award.add_item(1001);
  std::string over;
  ASSERT_TRUE(writeMessage(award, over));
  EXPECT_TRUE(dispatcher.dispatch(reinterpret_cast<const uint8_t*>(over.data()), over.size(), 1));
  EXPECT_EQ(traces.count("dispatch error"), 0u);
  EXPECT_TRUE(
      traces.contains("dispatch: xp.data.Award cut to what the game holds: item: 65537 "
                      "entries, 1000 kept"));
  EXPECT_EQ(heard, std::vector<int32_t>{1000});
}

TEST_F(DispatcherTest, TraceLineOfALargeMessageIsBounded) {
  ::xp::login::CreateUser big;
  big.set_name(std::string(32 * 1024, 'n'));
  std::string bytes;
  ASSERT_TRUE(writeMessage(big, bytes));
  EXPECT_TRUE(dispatcher.dispatch(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 1));
  ASSERT_EQ(traces.lines().size(), 1u);
  const std::string& line = traces.lines()[0];
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the line.
  EXPECT_EQ(line.rfind("dispatch: xp.login.CreateUser { type: 6619140 name: \"nnn", 0), 0u);
  // The 128 bytes on top leave room for the class name in front and the note at the end that says
  // how much was left out.
  EXPECT_LE(line.size(), kMaxTraceTextBytes + 128);
  EXPECT_NE(line.find("bytes of a value, 1 value] }"), std::string::npos)
      << line.substr(line.size() - 80);
}

TEST_F(DispatcherTest, ThrowingListenerSkipsTheRestOfThatMessageOnly) {
  std::vector<int> order;
  bool fail = true;
  // Three listeners with the failing one in the middle, so the order shows both that those before
  // it ran and that those after it were skipped.
  subs +=
      dispatcher.addEventListener("xp.data.ReqResult", [&](ProtoEvent&) { order.push_back(1); });
  subs += dispatcher.addEventListener("xp.data.ReqResult", [&](ProtoEvent&) {
    order.push_back(2);
    if (fail) throw std::runtime_error("listener broke");
  });
  subs +=
      dispatcher.addEventListener("xp.data.ReqResult", [&](ProtoEvent&) { order.push_back(3); });
  // The payload itself is good, but a listener that throws makes dispatch() return false. The
  // exception does not reach the caller.
  EXPECT_FALSE(dispatchHex(dispatcher, kReqResult));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_TRUE(traces.contains("dispatch error std::runtime_error: listener broke"));
  fail = false;
  order.clear();
  EXPECT_TRUE(dispatchHex(dispatcher, kReqResult));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(DispatcherTest, ListenerThrowingANonStandardValueIsCaughtAlike) {
  std::vector<int> order;
  subs += dispatcher.addEventListener("xp.data.ReqResult", [&](ProtoEvent&) {
    order.push_back(1);
    // An int is not a std::exception, so a handler for that type alone would let it through. It
    // has to stop the delivery and be traced like any other failure.
    throw 42;
  });
  subs +=
      dispatcher.addEventListener("xp.data.ReqResult", [&](ProtoEvent&) { order.push_back(2); });
  EXPECT_FALSE(dispatchHex(dispatcher, kReqResult));
  EXPECT_EQ(order, std::vector<int>{1});
  EXPECT_TRUE(traces.contains("dispatch error"));
}

TEST_F(DispatcherTest, ListenerChangesDuringADeliveryApplyFromTheNextMessage) {
  std::vector<std::string> heard;
  platform::runtime::Subscription second;
  subs += dispatcher.addEventListener("xp.data.ReqResult", [&](ProtoEvent&) {
    heard.push_back("first");
    // Removal works at once and addition waits. The first message is heard by "first" alone,
    // although "second" was registered when the delivery began and "added" was registered during
    // it.
    second.reset();  // its owner may be gone: not called any more
    subs += dispatcher.addEventListener("xp.data.ReqResult",
                                        [&](ProtoEvent&) { heard.push_back("added"); });
  });
  second = dispatcher.addEventListener("xp.data.ReqResult",
                                       [&](ProtoEvent&) { heard.push_back("second"); });
  EXPECT_TRUE(dispatchHex(dispatcher, kReqResult));
  EXPECT_EQ(heard, std::vector<std::string>{"first"});
  heard.clear();
  // Now "added" is heard once. This delivery registers another copy of it, which would be heard
  // from a third message on, and the repeated reset() acts on a subscription that is already
  // empty.
  EXPECT_TRUE(dispatchHex(dispatcher, kReqResult));
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
}

TEST_F(DispatcherTest, RegistrationByExactFullNameOnly) {
  int calls = 0;
  // A short name gives an empty subscription, which tests as false. It is not registered under the
  // full name either, as the checks after it show.
  EXPECT_FALSE(dispatcher.addEventListener("ReqResult", [&](ProtoEvent&) { ++calls; }));
  EXPECT_FALSE(dispatcher.hasEventListener("ReqResult"));
  EXPECT_FALSE(dispatcher.hasEventListener("xp.data.ReqResult"));
  platform::runtime::Subscription id;
  // The variable is declared beforehand so that the listener can capture it by reference and reset
  // it. It has to live as long as the listener may be called.
  id = dispatcher.addEventListener("xp.data.ReqResult", [&](ProtoEvent&) {
    ++calls;
    id.reset();  // a listener may remove itself while it runs
  });
  EXPECT_TRUE(id);
  EXPECT_TRUE(dispatcher.hasEventListener("xp.data.ReqResult"));
  EXPECT_TRUE(dispatchHex(dispatcher, kReqResult));
  EXPECT_TRUE(dispatchHex(dispatcher, kReqResult));
  // Two payloads went through but the listener ran once, and with it gone the class has no
  // listener left.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(dispatcher.hasEventListener("xp.data.ReqResult"));
}

}  // namespace
}  // namespace quorvel::xp
