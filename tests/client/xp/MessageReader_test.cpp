// Reading messages: the stricter-than-proto2 rules and the malformed inputs.
#include <gtest/gtest.h>

#include "client/xp/MessageContract.h"
#include "client/xp/WireBytes.h"
#include "xp/data.pb.h"
#include "xp/login.pb.h"
#include "xp/req.pb.h"
#include "xp/xNet.pb.h"

namespace quorvel::xp {
namespace {
using testing::fixture;
using testing::fromHex;
using testing::newFixture;
using testing::toHex;

// The bytes go in as a pointer and a length, so zero bytes inside a frame are data and do not end
// it. A DecodeError thrown by the reader passes through to the caller; a test that calls this
// directly fails on one.
void readHex(const std::string& hex, google::protobuf::Message& msg) {
  std::string bytes = fromHex(hex);
  readMessage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), msg);
}

// Turns the outcome of a read into a string that can be compared: the text of the DecodeError, or
// "no error" when the read returns. An exception of another type is not caught here and fails the
// test.
std::string decodeError(const std::string& hex, google::protobuf::Message& msg) {
  try {
    readHex(hex, msg);
  } catch (const DecodeError& e) {
    return e.what();
  }
  return "no error";
}

// The varint is 3 + (1 << 7) + (0x14 << 14) + (3 << 21) = 0x650083. The trailing space lets
// further hex be appended directly.
constexpr const char* kReqResult = "08 83 81 94 03 ";  // type of xp.data.ReqResult

TEST(MessageReader, FieldArrivingTwiceRejectsTheMessage) {
  struct Case {
    std::unique_ptr<google::protobuf::Message> msg;
    std::string hex;
    const char* error;
  };
  // The pairs differ in what could hide a duplicate: the same value again, a first value of 0 (20
  // 00, then 20 05), other fields in between, and an empty nested message (1A 00), which still
  // counts as set. The expected text names the class that holds the field, so the last case says
  // User and not Result.
  Case cases[] = {
      {std::make_unique<::xp::data::ReqResult>(), std::string(kReqResult) + "18 01 18 01",
       "Bad data format: ReqResult.success cannot be set twice."},
      {std::make_unique<::xp::data::ReqResult>(), std::string(kReqResult) + "08 83 81 94 03",
       "Bad data format: ReqResult.type cannot be set twice."},
      {std::make_unique<::xp::data::ReqResult>(), std::string(kReqResult) + "20 00 28 01 20 05",
       "Bad data format: ReqResult.intParam cannot be set twice."},
      {std::make_unique<::xp::req::SyncTime>(), "08 89 84 94 03 18 01 10 05 18 02",
       "Bad data format: SyncTime.s1 cannot be set twice."},
      {std::make_unique<::xp::login::Result>(), "08 82 80 94 03 1A 00 1A 00",
       "Bad data format: Result.user cannot be set twice."},
      // Inside a nested message the rule holds for the nested class.
      {std::make_unique<::xp::login::Result>(), "08 82 80 94 03 1A 04 08 01 08 02",
       "Bad data format: User.type cannot be set twice."},
  };
  for (Case& c : cases) EXPECT_EQ(decodeError(c.hex, *c.msg), c.error) << c.hex;

  // Repeated fields take every value.
  auto sample = newFixture("Sample");
  // Tags 28 and 42 are fields 5 and 8: two ints, 1 and 2, then two texts, "a" and "b".
  readHex("28 01 28 02 42 01 61 42 01 62", *sample);
  EXPECT_EQ(testing::toHex(sample->SerializePartialAsString()), "28 01 28 02 42 01 61 42 01 62");
}

TEST(MessageReader, PackedAndUnpackedRunsReadAlike) {
  const std::string expected =
      "ints: 1 ints: -1 ints: 300 longs: -2 longs: 5 floats: 1.5 floats: -2";
  // The same seven values in three framings. Tags 28, 30 and 3D carry one value each; 2A, 32 and
  // 3A carry a run with its byte length. In the second, 2A 0D announces 13 bytes: one for 1, ten
  // for -1, which is sign-extended to 64 bits, and two for 300 (AC 02, or 44 + 2 * 128).
  const char* encodings[] = {
      "28 01 28 FF FF FF FF FF FF FF FF FF 01 28 AC 02 30 FE FF FF FF FF FF FF FF FF 01 30 05"
      " 3D 00 00 C0 3F 3D 00 00 00 C0",
      "2A 0D 01 FF FF FF FF FF FF FF FF FF 01 AC 02 32 0B FE FF FF FF FF FF FF FF FF 01 05"
      " 3A 08 00 00 C0 3F 00 00 00 C0",
      // Mixed: runs and single values append to one list in order.
      "28 01 2A 0C FF FF FF FF FF FF FF FF FF 01 AC 02 30 FE FF FF FF FF FF FF FF FF 01 32 01 05"
      " 3A 04 00 00 C0 3F 3D 00 00 00 C0",
  };
  auto want = fixture("Sample", expected);
  std::string wantBytes;
  ASSERT_TRUE(writeMessage(*want, wantBytes));
  // Comparing the written bytes checks values and order at once, and shows that how a list arrived
  // leaves no trace in the output.
  for (const char* hex : encodings) {
    auto msg = newFixture("Sample");
    readHex(hex, *msg);
    std::string bytes;
    ASSERT_TRUE(writeMessage(*msg, bytes));
    EXPECT_EQ(toHex(bytes), toHex(wantBytes)) << hex;  // written back one tag per value
  }
}

TEST(MessageReader, UnknownFieldsAreKeptAndWrittenAfterTheKnownOnes) {
  // Unknown 9 (varint), 10 (fixed 64), 11 (bytes), 12 (fixed 32) and 9 again,
  // before and between known fields.
  ::xp::data::ReqResult msg;
  // After the type come 9 = 150, field 10, known field 2 = 7, field 11 = "abc", field 12, then 9
  // again with all 64 bits set, and last known field 3 = 1.
  readHex(std::string(kReqResult) +
              "48 96 01 51 01 02 03 04 05 06 07 08 10 07 5A 03 61 62 63 65 AA BB CC DD 48 FF FF FF "
              "FF FF "
              "FF FF FF FF 01 18 01",
          msg);
  EXPECT_EQ(msg.reqtype(), 7);
  EXPECT_EQ(msg.success(), 1);
  // Five, not four: the second field 9 is kept beside the first. The rule against setting a field
  // twice does not reach unknown fields.
  EXPECT_EQ(msg.GetReflection()->GetUnknownFields(msg).field_count(), 5);
  std::string out;
  ASSERT_TRUE(writeMessage(msg, out));
  // Known fields 2 and 3 move up behind the type. The unknown ones follow in the order they
  // arrived, with their wire types and values unchanged.
  EXPECT_EQ(
      toHex(out),
      std::string(kReqResult) +
          "10 07 18 01 48 96 01 51 01 02 03 04 05 06 07 08 5A 03 61 62 63 65 AA BB CC DD 48 FF FF "
          "FF FF FF FF FF FF FF 01");
}

TEST(MessageReader, LenientWhereTheContractIsLenient) {
  // Required fields missing from the wire: defaults, no error.
  ::xp::xNet::Response response;
  readHex("08 83 80 04", response);
  EXPECT_FALSE(response.has_identify());
  EXPECT_FALSE(response.has_response());
  ::xp::data::ReqResult result;
  // Empty input is a valid message. The type still reads as 0x650083 although no byte of it was
  // sent.
  readHex("", result);
  EXPECT_EQ(result.type(), 0x650083);
  EXPECT_EQ(result.reqtype(), 0);

  // Enum-typed fields keep values that have no name, negative ones included.
  ::xp::xNet::KeyExchange keyExchange;
  // B9 60 is 57 + 96 * 128 = 12345, a number without an enumerator.
  readHex("08 84 80 04 18 B9 60", keyExchange);
  EXPECT_EQ(keyExchange.errcode(), 12345);
  EXPECT_FALSE(::xp::xNet::ErrCode_IsValid(keyExchange.errcode()));
  ::xp::xNet::Kick kick;
  // A negative value takes ten bytes on the wire, and its low 32 bits give -5.
  readHex("08 87 80 04 10 FB FF FF FF FF FF FF FF FF 01", kick);
  EXPECT_EQ(kick.errcode(), -5);

  // A known field is read as its declared type whatever wire type its tag names.
  ::xp::data::ReqResult mismatched;
  // Tag 1D is field 3 with the fixed 32 wire type, yet a single byte follows. Going by the tag
  // would need four bytes and run past the end; going by the declared type reads the varint 7.
  readHex(std::string(kReqResult) + "1D 07", mismatched);
  EXPECT_EQ(mismatched.success(), 7);

  // A float arrives only when present.
  auto sample = newFixture("Sample");
  // 00 00 20 41 is the little-endian float 0x41200000, or 10.0. The value is fetched by field name
  // through reflection because the fixture is handled as a plain Message.
  readHex("1D 00 00 20 41", *sample);
  EXPECT_EQ(
      sample->GetReflection()->GetFloat(*sample, sample->GetDescriptor()->FindFieldByName("ratio")),
      10.0f);
}

TEST(MessageReader, MalformedBytesAreErrors) {
  struct Case {
    const char* what;
    const char* hex;  // read as xp.login.Result: 2 errcode, 3 user
  };
  // Most cases start with a valid 08 01, so the error has to come from what follows. In "nested
  // value past its length" the user has two bytes, 08 E4, and its varint goes on into bytes that
  // do exist in the outer message: checking against the end of the whole input would miss it.
  // Fields 9 to 12 are unknown here, which makes those cases exercise the skipping of unknown
  // values.
  const Case cases[] = {
      {"ends inside a varint", "08 82 80"},
      {"ends inside a tag", "08 01 C8"},
      {"message length beyond the end", "08 01 1A 05 01 02"},
      {"unknown length beyond the end", "08 01 5A 05 01"},
      // Lengths of 2^32 and 2^32 + 1: beyond the end, not 0 and 1.
      {"message length of 2^32", "08 01 1A 80 80 80 80 10"},
      {"unknown length of 2^32 + 1", "08 01 5A 81 80 80 80 10 61"},
      {"fixed 64 cut short", "08 01 51 01 02 03"},
      {"fixed 32 cut short", "08 01 65 01 02"},
      {"group wire type", "08 01 4B 4C"},
      {"wire type 7", "08 01 4F 00"},
      {"field number 0", "08 01 00 01"},
      {"field number 0 as fixed 64", "08 01 01 01 02 03 04 05 06 07 08"},
      {"field number 0 as bytes", "08 01 02 01 61"},
      {"field number 0 as fixed 32", "08 01 05 01 02 03 04"},
      {"nested value past its length", "08 01 1A 02 08 E4 80 94 03"},
      {"varint longer than ten bytes", "08 FF FF FF FF FF FF FF FF FF FF 01"},
      // Read by their low bits, these would name field 2: protobuf refuses them.
      {"tag in six bytes", "08 01 90 80 80 80 80 00 05"},
      {"tag beyond 32 bits", "08 01 90 80 80 80 10 05"},
      {"length in six bytes", "08 01 1A 80 80 80 80 80 00"},
  };
  for (const Case& c : cases) {
    ::xp::login::Result result;
    // Any DecodeError passes, whatever its text; `what` tells the cases apart when one is read
    // without error.
    EXPECT_NE(decodeError(c.hex, result), "no error") << c.what;
  }
  // A packed run whose last value crosses its end.
  auto sample = newFixture("Sample");
  // The run holds 01 FF. The FF asks for another byte, and the 01 after it lies outside the run
  // although still inside the message.
  EXPECT_NE(decodeError("2A 02 01 FF 01", *sample), "no error");
}

// xp.data.User (type 0x650064) followed by `fields` unknown fields of field 15,
// each holding `each` bytes: the shape of a small frame that inflates to
// millions of empty unknown fields, at the size of the bound.
std::string unknownFieldBomb(size_t fields, size_t each) {
  std::string bytes = fromHex("08 E4 80 94 03");
  // 0x7A is field 15 with wire type 2: 15 * 8 + 2 = 122.
  std::string field = "\x7A";
  // Writes the length as a varint, seven bits at a time with the lowest first. The test for the
  // end comes after the push, so a length of 0 still gives its one byte and an empty field is 7A
  // 00.
  for (size_t n = each;; n >>= 7) {
    field.push_back(static_cast<char>(n >= 0x80 ? (n & 0x7F) | 0x80 : n));
    if (n < 0x80) break;
  }
  field.append(each, 'u');
  bytes.reserve(bytes.size() + fields * field.size());
  for (size_t i = 0; i < fields; ++i) bytes += field;
  return bytes;
}

TEST(MessageReader, UnknownFieldsAreBoundedInCountAndBytes) {
  struct Case {
    const char* what;
    size_t fields, each;
    bool ok;
  };
  // The first four cases sit on either side of one bound while the other stays far off. In the
  // last, dividing by 1024 and adding 1 makes each field slightly larger than its share, so the
  // sum passes the byte bound.
  const Case cases[] = {
      {"count at the bound", kMaxUnknownFields, 0, true},
      {"one field more", kMaxUnknownFields + 1, 0, false},
      {"bytes at the bound", 1, kMaxUnknownFieldBytes, true},
      {"one byte more", 1, kMaxUnknownFieldBytes + 1, false},
      {"bytes beyond the bound in many fields", 1024, kMaxUnknownFieldBytes / 1024 + 1, false},
  };
  for (const Case& c : cases) {
    const std::string bytes = unknownFieldBomb(c.fields, c.each);
    ::xp::data::User user;
    std::string error = "no error";
    try {
      readMessage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), user);
    } catch (const DecodeError& e) {
      error = e.what();
    }
    EXPECT_EQ(error == "no error", c.ok) << c.what << ": " << error;
    if (!c.ok) {
      // Makes sure the refusal came from this bound and not from some other decoding error.
      EXPECT_NE(error.find("unknown fields"), std::string::npos) << error;
    }
    // Refused before the decoder kept more than the bound, not after.
    const auto& kept = user.GetReflection()->GetUnknownFields(user);
    // These limits are checked after refused reads too, since the message still holds what was
    // stored before the throw.
    EXPECT_LE(static_cast<size_t>(kept.field_count()), kMaxUnknownFields) << c.what;
    // length_delimited() may be called on every kept field because the input has no unknown field
    // of another wire type.
    size_t keptBytes = 0;
    for (int i = 0; i < kept.field_count(); ++i)
      keptBytes += kept.field(i).length_delimited().size();
    EXPECT_LE(keptBytes, kMaxUnknownFieldBytes) << c.what;
    if (c.ok) {
      // An accepted message must have kept every field; dropping some quietly would otherwise
      // pass.
      EXPECT_EQ(static_cast<size_t>(kept.field_count()), c.fields) << c.what;
    }
  }

  // The bound holds for the whole message: unknown fields of a nested one count too.
  std::string nested = fromHex("08 82 80 94 03 1A");
  // Half the bound plus one goes inside the user and the other half beside it. Neither part
  // exceeds the bound alone; together they are one over it when the bound is even.
  std::string user = unknownFieldBomb(kMaxUnknownFields / 2 + 1, 0);
  // The length is written by hand as exactly two varint bytes, which is right for sizes from 128
  // to 16383. A change of kMaxUnknownFields that takes the user outside that range needs another
  // encoding here.
  nested.push_back(static_cast<char>((user.size() & 0x7F) | 0x80));
  nested.push_back(static_cast<char>(user.size() >> 7));
  // substr(5) drops the five type bytes, leaving bare field 15 entries that belong to the outer
  // Result.
  nested += user + unknownFieldBomb(kMaxUnknownFields / 2, 0).substr(5);
  ::xp::login::Result result;
  EXPECT_NE(decodeError(toHex(nested), result), "no error");
}

// A varint's bytes, for lengths of packed runs.
std::string varint(size_t n) {
  std::string out;
  for (;; n >>= 7) {
    out.push_back(static_cast<char>(n >= 0x80 ? (n & 0x7F) | 0x80 : n));
    if (n < 0x80) return out;
  }
}

std::string times(size_t n, const std::string& element) {
  std::string out;
  out.reserve(n * element.size());
  for (size_t i = 0; i < n; ++i) out += element;
  return out;
}

TEST(MessageReader, RepeatedFieldsAreBoundedInElements) {
  // The text and inner elements below are empty values, a tag and a zero length. They are built
  // with an explicit size of 2 because a string made from the bare literal would stop at the zero
  // byte.
  const size_t max = kMaxRepeatedElements;
  // Sample: 5 ints, 6 longs, 8 texts, 9 inners.
  const std::string ints = "\x28\x01", longs = "\x30\x02", text = std::string("\x42\x00", 2),
                    inner = std::string("\x4A\x00", 2);
  // Each value is the single byte 01, so n is both the byte length of the run and its number of
  // elements.
  auto packedInts = [](size_t n) { return "\x2A" + varint(n) + std::string(n, '\x01'); };
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;  // null: read
  };
  // The mixed case adds max - 1, 1 and 1 elements, one over the bound, though no run exceeds it
  // alone: the count has to carry across runs and single values.
  const Case cases[] = {
      {"numbers at the bound", times(max, ints), nullptr},
      {"one number more", times(max + 1, ints), "Sample.ints"},
      {"a packed run at the bound", packedInts(max), nullptr},
      {"a packed run one longer", packedInts(max + 1), "Sample.ints"},
      {"runs and single values together", packedInts(max - 1) + ints + packedInts(1),
       "Sample.ints"},
      {"texts", times(max + 1, text), "Sample.texts"},
      {"messages", times(max + 1, inner), "Sample.inners"},
      // The bound is each field's: two fields at it together are read.
      {"two fields at the bound", times(max, ints) + times(max, longs), nullptr},
      {"the second field over", times(max, ints) + times(max + 1, longs), "Sample.longs"},
  };
  for (const Case& c : cases) {
    auto sample = newFixture("Sample");
    std::string error = "no error";
    try {
      readMessage(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), *sample);
    } catch (const DecodeError& e) {
      error = e.what();
    }
    if (!c.error) {
      EXPECT_EQ(error, "no error") << c.what;
    } else {
      // The whole text is compared, so a refusal for another reason or in another field fails the
      // case.
      EXPECT_EQ(error, "Bad data format: more than " + std::to_string(max) + " elements in " +
                           c.error + ".")
          << c.what;
    }
    // Refused before a field held more than the bound, not after.
    const auto* d = sample->GetDescriptor();
    // All four lists are checked in every case, including the ones the input does not touch, which
    // are simply empty.
    for (const char* field : {"ints", "longs", "texts", "inners"}) {
      EXPECT_LE(static_cast<size_t>(
                    sample->GetReflection()->FieldSize(*sample, d->FindFieldByName(field))),
                max)
          << c.what << ": " << field;
    }
  }
}

TEST(MessageReader, TextValuesAreBoundedInBytes) {
  const size_t max = kMaxFieldBytes;
  // Stock encodings: no type, no required zeros. "15 07" after a chat, its
  // channel under another wire type, sends the bytes to the contract's own
  // reader instead of protobuf's.
  const std::string byReader = "\x15\x07";
  auto chat = [](size_t content) {
    ::xp::data::Chat m;
    m.set_content(std::string(content, 'c'));
    return m.SerializePartialAsString();
  };
  // The short first element shows that later elements are measured too, not just the first.
  auto params = [](size_t longest) {
    ::xp::data::SystemMessage m;
    m.add_strparams("a");
    m.add_strparams(std::string(longest, 'p'));
    return m.SerializePartialAsString();
  };
  auto lordName = [](size_t name) {
    ::xp::login::Result m;
    m.mutable_user()->set_name(std::string(name, 'n'));
    return m.SerializePartialAsString();
  };
  auto key = [](size_t key) {
    ::xp::xNet::KeyExchange m;
    m.set_key(std::string(key, 'k'));
    return m.SerializePartialAsString();
  };
  // The cases hold references to these messages, so they must be declared before the table and
  // outlive it.
  const ::xp::data::Chat aChat;
  const ::xp::data::SystemMessage aSystemMessage;
  const ::xp::login::Result aResult;
  const ::xp::xNet::KeyExchange aKeyExchange;
  struct Case {
    const char* what;
    std::string bytes;
    const google::protobuf::Message& prototype;
    const char* field;  // null: read
  };
  const Case cases[] = {
      {"a text at the bound", chat(max), aChat, nullptr},
      {"one byte more", chat(max + 1), aChat, "Chat.content"},
      {"at the bound, by the contract's reader", chat(max) + byReader, aChat, nullptr},
      {"one byte more, by the contract's reader", chat(max + 1) + byReader, aChat, "Chat.content"},
      {"an element of a repeated text", params(max + 1), aSystemMessage, "SystemMessage.strParams"},
      {"a text of a nested message", lordName(max + 1), aResult, "User.name"},
      {"bytes", key(max + 1), aKeyExchange, "KeyExchange.key"},
  };
  for (const Case& c : cases) {
    // New() gives an empty message of the prototype's class, which lets one loop read four
    // different classes.
    std::unique_ptr<google::protobuf::Message> msg(c.prototype.New());
    std::string error = "no error";
    try {
      readMessage(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), *msg);
    } catch (const DecodeError& e) {
      error = e.what();
    }
    if (!c.field) {
      EXPECT_EQ(error, "no error") << c.what;
      // The cast holds because the cases without an expected error are all Chats. An accepted case
      // of another class would need its own check here.
      EXPECT_EQ(static_cast<::xp::data::Chat&>(*msg).content().size(), max) << c.what;
    } else {
      // The size in the text is fixed at max + 1, so every refused case must be exactly one byte
      // too long.
      EXPECT_EQ(error, "Bad data format: " + std::string(c.field) + " of " +
                           std::to_string(max + 1) + " bytes is longer than " +
                           std::to_string(max) + ".")
          << c.what;
    }
  }
}

TEST(MessageReader, NestingDepthIsBounded) {
  // Node { child { child { ... } } }, built from the inside out.
  auto nested = [](int depth) {
    std::string bytes;
    for (int i = 0; i < depth; ++i) {
      std::string length;
      // The length has to be worked out anew for each level, since it covers everything already
      // nested and grows to a second byte once that reaches 128.
      for (size_t n = bytes.size();; n >>= 7) {
        length.push_back(static_cast<char>(n >= 0x80 ? (n & 0x7F) | 0x80 : n));
        if (n < 0x80) break;
      }
      bytes = "\x12" + length + bytes;
    }
    return bytes;
  };
  // The two depths on either side of the bound pin it exactly: kMaxNestingDepth children are read,
  // and one more is refused.
  for (auto [depth, ok] :
       {std::pair{kMaxNestingDepth, true}, std::pair{kMaxNestingDepth + 1, false}}) {
    std::string bytes = nested(depth);
    auto node = newFixture("Node");
    bool read = true;
    try {
      readMessage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *node);
    } catch (const DecodeError&) {
      read = false;
    }
    EXPECT_EQ(read, ok) << depth;
  }
}

}  // namespace
}  // namespace quorvel::xp
