// Writing messages: what goes on the wire, in which order, and when a write
// must fail.
#include <gtest/gtest.h>

#include "client/xp/MessageContract.h"
#include "client/xp/TypeTable.h"
#include "client/xp/WireBytes.h"
#include "xp/data.pb.h"
#include "xp/login.pb.h"
#include "xp/req.pb.h"
#include "xp/xNet.pb.h"

namespace quorvel::xp {
namespace {
using testing::fixture;
using testing::fromHex;
using testing::toHex;

// Gives the bytes of msg as hex for comparison with an expected string. A failed write is recorded
// but does not end the test; as it leaves out empty, the caller's comparison fails too.
std::string written(const google::protobuf::Message& msg) {
  std::string out;
  EXPECT_TRUE(writeMessage(msg, out)) << msg.GetTypeName();
  return toHex(out);
}

TEST(MessageWriter, NewMessagesCarryTheirTypeAndRequiredZeros) {
  struct Case {
    const google::protobuf::Message& msg;
    const char* hex;
  };
  ::xp::req::EnterGame enterGame;
  ::xp::data::ReqResult reqResult;
  ::xp::xNet::Version version;
  ::xp::xNet::KeyExchange keyExchange;
  // 08 is the tag of field 1 as a varint, 1 * 8 + 0. The bytes after it are the type of the class,
  // seven bits at a time from the low end: 81 80 04 is 1 + 0 * 128 + 4 * 16384 = 65537.
  const Case cases[] = {
      {enterGame, "08 8A 84 94 03"},
      // Required numbers are written with their value even when never set.
      {reqResult, "08 83 81 94 03 10 00 18 00"},
      {version, "08 81 80 04 10 00"},
      // Optional fields that are absent are not written.
      {keyExchange, "08 84 80 04"},
  };
  for (const Case& c : cases) EXPECT_EQ(written(c.msg), c.hex) << c.msg.GetTypeName();
}

TEST(MessageWriter, EveryClassRoundTripsItsNewInstance) {
  // Classes with a required text, bytes, 64-bit integer or message cannot be
  // written new; every other class writes and reads back with its own id.
  const std::map<std::string, std::string> unwritable = {
      {"xp.xNet.Challenge", "Challenge.sc"},
      {"xp.xNet.Response", "Response.identify"},
      {"xp.xNet.OnlineMsg", "OnlineMsg.userid"},
      {"xp.login.Login", "Login.uid"},
      {"xp.login.CreateUser", "CreateUser.name"},
      {"xp.req.SyncTime", "SyncTime.c1"},
      {"xp.req.GetAward", "GetAward.iid"},
      {"xp.data.Res", "Res.lastHarvestTime"},
      {"xp.req.GetActivationCodeGift", "GetActivationCodeGift.code"},
      {"xp.req.UserChinaUnicomItem", "UserChinaUnicomItem.mobileNo"},
      {"xp.data.FightResult", "FightResult.iid"},
      // generals and armies: instance ids and times are 64-bit
      {"xp.data.General", "General.iid"},
      {"xp.data.Barracks", "Barracks.finishTime"},
      {"xp.data.ArmyUnit", "ArmyUnit.general"},
      {"xp.data.PlayerFightInfo", "PlayerFightInfo.userid"},
      {"xp.req.FireGeneral", "FireGeneral.iid"},
      {"xp.req.AllocArmy", "AllocArmy.iid"},
      {"xp.req.GiveBackArmy", "GiveBackArmy.iid"},
      {"xp.req.GeneralStren", "GeneralStren.iid"},
      {"xp.req.GeneralUseStrenItem", "GeneralUseStrenItem.general"},
      {"xp.req.GetPlayerFightInfo", "GetPlayerFightInfo.userid"},
      {"xp.req.Train", "Train.general"},
      {"xp.req.Rebirth", "Rebirth.general"},
      // arena, raids and city conquest: lord ids are 64-bit
      {"xp.data.ArenaLoss", "ArenaLoss.winnerName"},
      {"xp.data.RobTarget", "RobTarget.id"},
      {"xp.req.ArenaPK", "ArenaPK.targetIid"},
      {"xp.req.Rob", "Rob.target"},
      // items and equipment: instance ids are 64-bit
      {"xp.data.BagCell", "BagCell.iid"},
      {"xp.data.Item", "Item.iid"},
      {"xp.data.Equip", "Equip.iid"},
      {"xp.req.EquipDrill", "EquipDrill.equip"},
      {"xp.req.EquipUpgrade", "EquipUpgrade.general"},
      {"xp.req.EquipStren", "EquipStren.general"},
      {"xp.req.EquipRefine", "EquipRefine.general"},
  };
  const TypeTable& table = TypeTable::instance();
  for (const auto& [name, id] : table.names()) {
    auto msg = table.create(id);
    ASSERT_TRUE(msg);
    // These four bytes serve both outcomes: a failed write must leave them alone, and a successful
    // one must append behind them, which is why the message is read from offset 4.
    std::string out = "keep";
    auto missing = unwritable.find(name);
    if (missing != unwritable.end()) {
      EXPECT_FALSE(writeMessage(*msg, out)) << name;
      EXPECT_EQ(out, "keep") << name;
      EXPECT_EQ(missingRequiredField(*msg), missing->second);
      continue;
    }
    ASSERT_TRUE(writeMessage(*msg, out)) << name;
    EXPECT_EQ(missingRequiredField(*msg), "");
    // A second new message of the same class, so that a field found present in it can only have
    // come from the bytes.
    auto back = table.create(id);
    readMessage(reinterpret_cast<const uint8_t*>(out.data()) + 4, out.size() - 4, *back);
    // Every class in the table needs an int32 field named type, because it is looked up by name
    // here and read as an int32 below.
    const auto* type = back->GetDescriptor()->FindFieldByName("type");
    EXPECT_TRUE(back->GetReflection()->HasField(*back, type)) << name;
    EXPECT_EQ(back->GetReflection()->GetInt32(*back, type), id) << name;
    // Every required number went on the wire, so it came back present; and
    // the read-back writes the very same bytes.
    for (int i = 0; i < back->GetDescriptor()->field_count(); ++i) {
      const auto* fd = back->GetDescriptor()->field(i);
      if (fd->is_required()) {
        EXPECT_TRUE(back->GetReflection()->HasField(*back, fd)) << fd->full_name();
      }
    }
    std::string again;
    ASSERT_TRUE(writeMessage(*back, again)) << name;
    EXPECT_EQ(toHex(again), toHex(out.substr(4))) << name;
  }
}

TEST(MessageWriter, FieldValuesOnTheWire) {
  ::xp::xNet::Version negative;
  negative.set_version(-1);  // a negative int32 is a ten-byte varint
  ::xp::data::ReqResult zeroOptional;
  zeroOptional.set_intparam(0);  // present although 0
  ::xp::data::ReqResult cleared;
  cleared.set_intparam(5);
  cleared.set_longparam(7);
  // Clearing takes the field off the wire altogether, whereas the 0 set above is written as 20 00.
  // Only longParam, 28 07, then follows the required numbers.
  cleared.clear_intparam();
  ::xp::login::Result nested;
  nested.mutable_user();  // a nested message carries its own type first
  ::xp::req::SyncTime syncTime;
  syncTime.set_c1(-2);
  // The value is sign-extended to 64 bits: nine bytes carry seven bits each, 63 in all, and the
  // final 01 carries the top one.
  EXPECT_EQ(written(negative), "08 81 80 04 10 FF FF FF FF FF FF FF FF FF 01");
  EXPECT_EQ(written(zeroOptional), "08 83 81 94 03 10 00 18 00 20 00");
  EXPECT_EQ(written(cleared), "08 83 81 94 03 10 00 18 00 28 07");
  // 1A is field 3 with a length, 3 * 8 + 2, and 05 counts the nested type field: its tag and four
  // bytes of varint.
  EXPECT_EQ(written(nested), "08 82 80 94 03 10 00 1A 05 08 E4 80 94 03");
  EXPECT_EQ(written(syncTime), "08 89 84 94 03 10 FE FF FF FF FF FF FF FF FF 01");
}

TEST(MessageWriter, UnsetRequiredNumbersGoInTheirPlacesAtEveryLevel) {
  struct Case {
    const char* what;
    std::unique_ptr<google::protobuf::Message> msg;
    const char* hex;
  };
  ::xp::data::ReqResult between;  // type and success unset, reqType set
  between.set_reqtype(7);
  between.set_intparam(1);
  auto unknownLast = std::make_unique<::xp::data::ReqResult>(between);
  // The tag 2000 * 8 + 0 = 16000 is 125 * 128, so it goes out as 80 7D. The unset success must
  // still come before it.
  unknownLast->GetReflection()->MutableUnknownFields(unknownLast.get())->AddVarint(2000, 5);
  // The length of a nested message must count the type that is filled in: inner with only its name
  // set is 08 07 1A 01 6E, five bytes, where the set field alone would make three. A type that is
  // set, like the 8 in the second of inners, is written instead of the default 7.
  Case cases[] = {
      {"between set fields", std::make_unique<::xp::data::ReqResult>(between),
       "08 83 81 94 03 10 07 18 00 20 01"},
      {"before the unknown fields", std::move(unknownLast),
       "08 83 81 94 03 10 07 18 00 20 01 80 7D 05"},
      {"in nested messages, repeated or not",
       fixture("Sample",
               "count: 2 inner { name: \"n\" } texts: \"t\" inners { name: \"x\" } inners { type: "
               "8 a: 3 name: \"y\" }"),
       "08 09 10 02 22 05 08 07 1A 01 6E 42 01 74 4A 05 08 07 1A 01 78 4A 07 08 08 10 03 1A 01 79"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(written(*c.msg), c.hex) << c.what;
  }
}

// Each value has its own tag: ints repeats 28, which is 5 * 8 + 0, where a packed field would have
// a single 2A and a length. 300 becomes AC 02, 44 + 2 * 128; the float 1.0 is four bytes, lowest
// first; and the empty text still takes its place as 42 00.
TEST(MessageWriter, RepeatedNumbersGoOneTagPerValueNeverPacked) {
  auto msg = fixture("Sample", "ints: 1 ints: -1 longs: 300 floats: 1.0 texts: \"a\" texts: \"\"");
  EXPECT_EQ(written(*msg),
            "08 09 28 01 28 FF FF FF FF FF FF FF FF FF 01 30 AC 02 3D 00 00 80 3F 42 01 61 42 00");
}

TEST(MessageWriter, MissingValueAnywhereFailsTheWholeWrite) {
  auto inner = fixture("Sample", "count: 1 inner { a: 2 }");
  // The first element is complete and the second lacks its name, so the check has to go on past a
  // good element. The reported path counts from 0, hence inners[1].
  auto listed = fixture("Sample", "inners { name: \"x\" } inners { a: 3 }");
  for (const auto* msg : {inner.get(), listed.get()}) {
    std::string out = "prefix";
    EXPECT_FALSE(writeMessage(*msg, out));
    EXPECT_EQ(out, "prefix");
  }
  EXPECT_EQ(missingRequiredField(*inner), "Sample.inner.name");
  EXPECT_EQ(missingRequiredField(*listed), "Sample.inners[1].name");

  ::xp::xNet::Response response;
  response.set_identify("account");
  response.set_response("");  // an empty value is a value
  // Bytes already in the string stay in front, 41 42 being AB. After the type, 12 07 opens the
  // seven bytes of account, and 1A 00 is the response, present with length 0.
  std::string out = "AB";
  ASSERT_TRUE(writeMessage(response, out));
  EXPECT_EQ(toHex(out), "41 42 08 83 80 04 12 07 61 63 63 6F 75 6E 74 1A 00");  // appended
}

}  // namespace
}  // namespace quorvel::xp
