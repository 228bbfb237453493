// The text form of messages in the trace: readable, and never showing key
// material or credentials, whichever way the message travels.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/xp/Dispatcher.h"
#include "client/xp/MessageContract.h"
#include "client/xp/WireBytes.h"
#include "platform/runtime/Trace.h"
#include "xp/data.pb.h"
#include "xp/login.pb.h"
#include "xp/req.pb.h"
#include "xp/xNet.pb.h"

namespace quorvel::xp {
namespace {

// Neither type nor head is set below, yet both are expected in the text: type with the number of
// its class and head with 0. The UTF-8 name stays readable and is not escaped.
TEST(MessageText, ShowsFieldsOnOneLine) {
  ::xp::login::Result result;
  result.set_errcode(1);
  // Making the nested message present without filling it is enough for it to appear, with its own
  // type inside the braces.
  result.mutable_user();
  EXPECT_EQ(traceText(result), "type: 6619138 errcode: 1 user { type: 6619236 }");
  ::xp::login::CreateUser create;
  create.set_name("曹操");
  EXPECT_EQ(traceText(create), "type: 6619140 name: \"曹操\" head: 0");
}

TEST(MessageText, LongTextStopsAtItsBoundWithANoteOfWhatWasLeftOut) {
  // One long text: cut inside it, at a character's first byte.
  ::xp::login::CreateUser create;
  // Each round adds six bytes, three per character, so the loop ends after 5462 rounds at 32772
  // bytes. The checks need this to exceed kMaxTraceTextBytes, or nothing would be cut.
  std::string name;
  while (name.size() < 32 * 1024) name += "曹操";
  create.set_name(name);
  std::string text = traceText(create);
  EXPECT_LE(text.size(), kMaxTraceTextBytes + 64);
  EXPECT_EQ(text.rfind("type: 6619140 name: \"曹操曹操", 0), 0u) << text.substr(0, 40);
  const size_t cut = text.find("...\"");
  ASSERT_NE(cut, std::string::npos);
  EXPECT_EQ((cut - text.find('"') - 1) % 3, 0u);  // whole characters only
  // The bytes between the opening quote and the dots. With 3000 shown, the note must report 32772
  // - 3000 = 29772 bytes; the one whole value left out is head, which comes after name.
  const size_t shown = (cut - text.find('"') - 1);
  EXPECT_NE(text.find("[left out: " + std::to_string(name.size() - shown) +
                      " bytes of a value, 1 value]"),
            std::string::npos)
      << text.substr(text.size() - 80);

  // Many values, unknown fields among them: counted, not shown.
  auto sample = testing::newFixture("Sample");
  const auto* ints = sample->GetDescriptor()->FindFieldByName("ints");
  for (int i = 0; i < 100000; ++i) sample->GetReflection()->AddInt32(sample.get(), ints, i);
  sample->GetReflection()->MutableUnknownFields(sample.get())->AddVarint(40, 1);
  text = traceText(*sample);
  EXPECT_LE(text.size(), kMaxTraceTextBytes + 64);
  EXPECT_EQ(text.rfind("type: 9 ints: 0 ints: 1 ints: 2 ", 0), 0u);
  // Each shown int brings one colon, so colons count values. 1002 colons mean 1000 ints shown, and
  // the note must then count the other 99000 and the one unknown field, 99001 values.
  const size_t shownInts = static_cast<size_t>(std::count(text.begin(), text.end(), ':')) -
                           2;  // not type's nor the note's
  EXPECT_NE(text.find("[left out: " + std::to_string(100000 - shownInts + 1) + " values]"),
            std::string::npos)
      << text.substr(text.size() - 80);

  // A short message shows in full, its unknown fields after the known ones.
  ::xp::data::ReqResult result;
  result.set_reqtype(7);
  result.GetReflection()->MutableUnknownFields(&result)->AddVarint(9, 150);
  // The newline and the byte 1 must come out escaped, as \n and \001, so that raw bytes in an
  // unknown field cannot break the trace line.
  result.GetReflection()->MutableUnknownFields(&result)->AddLengthDelimited(11, "a\n\x01");
  EXPECT_EQ(traceText(result), "type: 6619267 reqType: 7 success: 0 9: 150 11: \"a\\n\\001\"");
}

TEST(MessageText, NoTraceLineHoldsKeyMaterialInEitherDirection) {
  // Each string goes into one field below and resembles no field name, so finding it in a line
  // means that a value got through.
  const std::string secrets[] = {"CHALLENGE-BYTES", "ACCOUNT-SESSION", "RESPONSE-BYTES",
                                 "SPECIAL-ACCOUNT", "TOKEN-TEXT",      "SERVER-KEY",
                                 "CLIENT-KEY",      "ONLINE-TOKEN",    "ONLINE-SESSION",
                                 "SDK-SESSION",     "GIFT-CODE-12",    "13800138000"};
  ::xp::xNet::Challenge challenge;
  challenge.set_sc(secrets[0]);
  ::xp::xNet::Response response;
  response.set_identify(secrets[1]);
  response.set_response(secrets[2]);
  response.set_special(secrets[3]);
  response.set_token(secrets[4]);
  response.set_platform("zarn");
  ::xp::xNet::KeyExchange fromServer;
  fromServer.set_key(secrets[5]);
  ::xp::xNet::KeyExchange fromClient;
  fromClient.set_key(secrets[6]);
  fromClient.set_errcode(0);
  ::xp::xNet::OnlineMsg online;
  online.set_userid("u1");
  online.set_token(secrets[7]);
  online.set_sessionid(secrets[8]);
  ::xp::xNet::NotifyAuInfo auInfo;
  auInfo.set_sdksession(secrets[9]);
  ::xp::req::GetActivationCodeGift gift;
  gift.set_code(secrets[10]);
  ::xp::req::UserChinaUnicomItem unicom;
  unicom.set_mobileno(secrets[11]);
  const google::protobuf::Message* messages[] = {&challenge, &response, &fromServer, &fromClient,
                                                 &online,    &auInfo,   &gift,       &unicom};

  platform::runtime::setTraceToStderr(false);
  platform::runtime::TraceCapture traces;
  Dispatcher dispatcher;
  for (const auto* msg : messages) {
    // Outgoing: what a sender traces. Incoming: what the dispatcher traces.
    platform::runtime::trace("send: " + traceText(*msg));
    // writeMessage appends, so each message needs its own empty string; a shared one would hand
    // the dispatcher the earlier messages as well.
    std::string bytes;
    ASSERT_TRUE(writeMessage(*msg, bytes)) << msg->GetTypeName();
    EXPECT_TRUE(
        dispatcher.dispatch(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0));
  }
  platform::runtime::setTraceToStderr(true);

  // Eight messages, each traced once by the loop and once by the dispatcher, give 16 lines. The
  // exact count keeps the checks below from passing because a line is missing.
  ASSERT_EQ(traces.lines().size(), 2 * std::size(messages));
  for (const std::string& line : traces.lines()) {
    for (const std::string& secret : secrets)
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    // Each message carries at least one secret, so each line must hold the marker; leaving the
    // field out silently would fail here.
    EXPECT_NE(line.find("<redacted>"), std::string::npos) << line;
  }
  // What is not a credential stays readable.
  EXPECT_TRUE(traces.contains("platform: \"zarn\""));
  EXPECT_TRUE(traces.contains("userid: \"u1\""));
  // Redaction is decided field by field, not for a whole class: key is hidden while errcode beside
  // it is shown.
  EXPECT_TRUE(isRedacted(::xp::xNet::KeyExchange::descriptor()->FindFieldByName("key")));
  EXPECT_FALSE(isRedacted(::xp::xNet::KeyExchange::descriptor()->FindFieldByName("errcode")));
}

}  // namespace
}  // namespace quorvel::xp
