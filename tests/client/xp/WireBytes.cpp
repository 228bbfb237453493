/*
 * Converts between bytes and spaced hex, and makes messages of a small protobuf schema that is
 * built at run time. A call to fixture gets an empty message from newFixture and fills it from
 * text; newFixture takes the class from one shared Fixture, whose pool and factory are set up on
 * first use. Bad hex, an unknown class or unreadable text throws, so a mistake in a test's own
 * data is not taken for a result.
 */
#include "client/xp/WireBytes.h"

#include <cstdio>
#include <stdexcept>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>

namespace quorvel::xp::testing {

// Collects two digits into value and then emits a byte: 8A gives 8, then 8 * 16 + 10 = 138. Spaces
// are skipped wherever they stand, and empty input gives an empty string. A digit left without its
// partner throws at the end.
std::string fromHex(std::string_view hex) {
  std::string out;
  int nibbles = 0, value = 0;
  for (char c : hex) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else if (c == ' ')
      continue;
    else
      throw std::invalid_argument("bad hex");
    value = value * 16 + d;
    if (++nibbles == 2) {
      out.push_back(static_cast<char>(value));
      nibbles = value = 0;
    }
  }
  if (nibbles) throw std::invalid_argument("odd hex");
  return out;
}

std::string toHex(const std::string& bytes) {
  std::string out;
  char buf[4];
  // Taken as unsigned, since a signed char would make 8A negative and %02X would print its widened
  // form, not two digits.
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", c);
    out += buf;
  }
  return out;
}

namespace {
// A FileDescriptorProto in text form. Field numbers, labels and type defaults here decide the hex
// that the writer tests expect, so they have to change together; proto2 is what permits required
// fields.
constexpr const char* kFixture = R"pb(
  name: "xptest.proto"
  package: "xptest"
  syntax: "proto2"
  message_type {
    name: "Inner"
    field { name: "type" number: 1 label: LABEL_REQUIRED type: TYPE_INT32 default_value: "7" }
    field { name: "a" number: 2 label: LABEL_OPTIONAL type: TYPE_INT32 }
    field { name: "name" number: 3 label: LABEL_REQUIRED type: TYPE_STRING }
  }
  message_type {
    name: "Sample"
    field { name: "type" number: 1 label: LABEL_REQUIRED type: TYPE_INT32 default_value: "9" }
    field { name: "count" number: 2 label: LABEL_OPTIONAL type: TYPE_INT32 }
    field { name: "ratio" number: 3 label: LABEL_OPTIONAL type: TYPE_FLOAT }
    field {
      name: "inner"
      number: 4
      label: LABEL_OPTIONAL
      type: TYPE_MESSAGE
      type_name: ".xptest.Inner"
    }
    field { name: "ints" number: 5 label: LABEL_REPEATED type: TYPE_INT32 }
    field { name: "longs" number: 6 label: LABEL_REPEATED type: TYPE_INT64 }
    field { name: "floats" number: 7 label: LABEL_REPEATED type: TYPE_FLOAT }
    field { name: "texts" number: 8 label: LABEL_REPEATED type: TYPE_STRING }
    field {
      name: "inners"
      number: 9
      label: LABEL_REPEATED
      type: TYPE_MESSAGE
      type_name: ".xptest.Inner"
    }
  }
  message_type {
    name: "Node"
    field { name: "type" number: 1 label: LABEL_REQUIRED type: TYPE_INT32 default_value: "11" }
    field {
      name: "child"
      number: 2
      label: LABEL_OPTIONAL
      type: TYPE_MESSAGE
      type_name: ".xptest.Node"
    }
  }
)pb";

struct Fixture {
  google::protobuf::DescriptorPool pool;
  // Declared after pool because it refers to it: members are destroyed in reverse order, so the
  // factory goes first.
  std::unique_ptr<google::protobuf::DynamicMessageFactory> factory;
  Fixture() {
    google::protobuf::FileDescriptorProto file;
    if (!google::protobuf::TextFormat::ParseFromString(kFixture, &file) || !pool.BuildFile(file))
      throw std::logic_error("fixture schema does not build");
    factory = std::make_unique<google::protobuf::DynamicMessageFactory>(&pool);
  }
};
}  // namespace

std::unique_ptr<google::protobuf::Message> newFixture(const std::string& name) {
  // Built once and kept until the program ends, because dynamic messages depend on their factory
  // and pool for as long as they live.
  static Fixture fixture;
  const auto* d = fixture.pool.FindMessageTypeByName("xptest." + name);
  if (!d) throw std::invalid_argument("no fixture class " + name);
  return std::unique_ptr<google::protobuf::Message>(fixture.factory->GetPrototype(d)->New());
}

}  // namespace quorvel::xp::testing

namespace quorvel::xp::testing {

std::unique_ptr<google::protobuf::Message> fixture(const std::string& name,
                                                   const std::string& text) {
  auto msg = newFixture(name);
  google::protobuf::TextFormat::Parser parser;
  // Tests leave out type, and some leave out name on purpose; without this the parser would refuse
  // such texts.
  parser.AllowPartialMessage(true);
  if (!parser.ParseFromString(text, msg.get()))
    throw std::invalid_argument("bad fixture text: " + text);
  return msg;
}

}  // namespace quorvel::xp::testing
