/*
 * Checks paths such as field[0].number, which are parsed once against a message class and then
 * used to read, write or copy values in messages of that class. Mistakes in the path itself throw
 * while parsing. What depends on a particular message or value, such as a missing element or a
 * number too large, is reported by the return value of the later call.
 */
#include "peer/FieldPath.h"

#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "xp/data.pb.h"
#include "xp/login.pb.h"
#include "xp/req.pb.h"

using peer::FieldPath;

// Nested and repeated fields are tried on descriptor.proto's classes, which
// have both; the wire schema has few yet.
TEST(FieldPath, ReadsAndWritesNestedFieldsAndElementsByIndex) {
  google::protobuf::DescriptorProto d;
  d.add_field()->set_number(4);
  d.add_field()->set_name("second");
  const auto* root = d.GetDescriptor();

  const auto number = FieldPath::parse(root, "field[0].number");
  EXPECT_EQ(number.kind(), FieldPath::Kind::Integer);
  EXPECT_EQ(number.integerOf(d), 4);
  EXPECT_EQ(number.textOf(d), "4");
  EXPECT_TRUE(number.setInteger(d, -12));
  EXPECT_EQ(d.field(0).number(), -12);

  const auto name = FieldPath::parse(root, "field[1].name");
  EXPECT_EQ(name.textOf(d), "second");
  // A missing element is no value, and cannot be written.
  const auto third = FieldPath::parse(root, "field[2].number");
  // The path parsed although d has only two elements: the index is checked against the message at
  // each use, and neither the read nor the refused write adds an element.
  EXPECT_FALSE(third.integerOf(d));
  EXPECT_FALSE(third.setInteger(d, 1));
  EXPECT_EQ(d.field_size(), 2);

  // A number that does not fit its field is refused, the field left as it was.
  EXPECT_FALSE(number.setInteger(d, int64_t{1} << 40));
  // The low 32 bits of 2 to the 40th are all zero, so a write that merely truncated would leave 0
  // here.
  EXPECT_EQ(d.field(0).number(), -12);
}

TEST(FieldPath, CopiesBetweenFieldsOfOneKind) {
  xp::req::UserChinaUnicomItem request;
  request.set_pos(7);
  request.set_mobileno("555");
  xp::data::ReqResult answer;
  // The path that copy is called on belongs to the target, the last argument; the path passed in
  // belongs to the source. The classes and field names may differ as long as the kinds agree.
  ASSERT_TRUE(FieldPath::parse(answer.GetDescriptor(), "longParam")
                  .copy(request, FieldPath::parse(request.GetDescriptor(), "pos"), answer));
  EXPECT_EQ(answer.longparam(), 7);

  xp::login::Result from, to;
  from.mutable_user();
  const auto user = FieldPath::parse(from.GetDescriptor(), "user");
  EXPECT_EQ(user.kind(), FieldPath::Kind::Message);
  // Both messages are of one class, so a single path serves as source and target. The user copied
  // has no field set, and its presence alone must carry over.
  ASSERT_TRUE(user.copy(from, user, to));
  EXPECT_TRUE(to.has_user());

  const auto text = FieldPath::parse(request.GetDescriptor(), "mobileNo");
  const auto integer = FieldPath::parse(answer.GetDescriptor(), "intParam");
  // canTake answers from the two paths alone, before there is any message. The text holds only
  // digits, 555, and is still refused: copy does not convert between kinds, and it returns false
  // instead of throwing.
  EXPECT_FALSE(integer.canTake(text));
  EXPECT_FALSE(integer.copy(request, text, answer));
}

TEST(FieldPath, RefusesPathsThatNameNoSingleValue) {
  struct Case {
    const char* path;
    FieldPath::Leaf leaf;
    const char* error;
  };
  const auto* root = google::protobuf::DescriptorProto::descriptor();
  const Case cases[] = {
      {"", FieldPath::Leaf::Single, "empty"},
      {"nope", FieldPath::Leaf::Single, "has no field \"nope\""},
      {"field", FieldPath::Leaf::Single, "name an element, as field[0]"},
      {"field[0]x", FieldPath::Leaf::Single, "is not a field name with an index"},
      {"field[-1].number", FieldPath::Leaf::Single, "is not a field name with an index"},
      {"name[0]", FieldPath::Leaf::Single, "is not a repeated field"},
      {"name.size", FieldPath::Leaf::Single, "is not a message"},
      {"field[0].nope", FieldPath::Leaf::Single,
       "google.protobuf.FieldDescriptorProto has no field"},
      {"name", FieldPath::Leaf::Repeated, "must be a repeated field"},
      {"field[0]", FieldPath::Leaf::Repeated, "must be a repeated field"},
      {"options.deprecated", FieldPath::Leaf::Single, "only whole numbers, texts and messages"},
  };
  for (const auto& c : cases) {
    try {
      // No message is involved, so each of these errors must be found from the class alone. The
      // leaf says how the path has to end: Single wants one value, Repeated the whole list without
      // an index.
      FieldPath::parse(root, c.path, c.leaf);
      ADD_FAILURE() << c.path << ": accepted";
    } catch (const std::runtime_error& e) {
      // Only a part of the text is compared, so the wording around it may change, but the part
      // that tells the reader what is wrong has to stay.
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos)
          << c.path << ": " << e.what();
    }
  }
  // The same path is refused above as Single, so it is the leaf that decides.
  EXPECT_NO_THROW(FieldPath::parse(root, "field", FieldPath::Leaf::Repeated));
}
