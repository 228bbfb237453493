/*
 * Multiplies protobuf messages in two ways and checks the results: messages() gives a list of
 * whole copies, while filled() gives one copy whose repeated field has grown from its single
 * element to the wanted length. In both, an increment pairs a field name with a step, and copy k
 * holds the example's value plus k steps. Results come back as base messages, so the tests cast
 * them to their class before reading. Refusals are std::runtime_error, told apart by a piece of
 * their text.
 */
#include "peer/RepeatExpander.h"

#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "xp/data.pb.h"

using peer::RepeatExpander;

TEST(RepeatExpander, CopiesAMessageRaisingItsFields) {
  xp::data::ReqResult example;
  example.set_reqtype(1);
  example.set_intparam(10);
  // Copy 0 keeps the example's values, so intParam runs 10, 15, 20, 25 and reqType 1, 0, -1, -2; a
  // step may be negative.
  const auto copies = RepeatExpander::messages(example, 4, {{"intParam", 5}, {"reqType", -1}});
  ASSERT_EQ(copies.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    const auto& m = dynamic_cast<const xp::data::ReqResult&>(*copies[static_cast<size_t>(k)]);
    EXPECT_EQ(m.intparam(), 10 + 5 * k);
    EXPECT_EQ(m.reqtype(), 1 - k);
    // A field that the example leaves unset and no increment names stays unset, rather than being
    // written as 0.
    EXPECT_FALSE(m.has_longparam());
  }
}

// The wire schema has no repeated field yet; descriptor.proto's classes stand in.
TEST(RepeatExpander, FillsARepeatedFieldFromItsOneElement) {
  google::protobuf::DescriptorProto bag;
  bag.set_name("bag");
  auto* item = bag.add_field();
  item->set_number(1);
  item->set_name("item");
  const auto filled = RepeatExpander::filled(bag, "field", 200, {{"number", 1}});
  const auto& out = dynamic_cast<const google::protobuf::DescriptorProto&>(*filled);
  ASSERT_EQ(out.field_size(), 200);
  for (int k = 0; k < 200; ++k) {
    EXPECT_EQ(out.field(k).number(), k + 1);
    EXPECT_EQ(out.field(k).name(), "item");
  }
  EXPECT_EQ(out.name(), "bag");

  google::protobuf::FileDescriptorProto file;
  file.add_public_dependency(7);
  file.add_dependency("a.proto");
  // The empty name raises the element itself, since a plain number has no field inside it to name.
  const auto numbers = RepeatExpander::filled(file, "public_dependency", 3, {{"", 10}});
  const auto& list =
      dynamic_cast<const google::protobuf::FileDescriptorProto&>(*numbers).public_dependency();
  EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{7, 17, 27}));
  const auto texts = RepeatExpander::filled(file, "dependency", 3, {});
  EXPECT_EQ(dynamic_cast<const google::protobuf::FileDescriptorProto&>(*texts).dependency_size(),
            3);
}

TEST(RepeatExpander, RefusesWhatCannotBeRepeated) {
  google::protobuf::FileDescriptorProto file;
  // With a step of 1 the first two copies still fit, the second being exactly INT32_MAX; the third
  // is one past it.
  file.add_public_dependency(INT32_MAX - 1);
  google::protobuf::DescriptorProto empty;
  xp::data::ReqResult result;
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* error;
  };
  const Case cases[] = {
      {"no copies", [&] { RepeatExpander::messages(result, 0, {}); }, "not between"},
      {"too many", [&] { RepeatExpander::messages(result, RepeatExpander::MaxCount + 1, {}); },
       "not between"},
      {"raising a number past its field",
       [&] {
         RepeatExpander::filled(file, "public_dependency", 3, {{"", 1}});
       },
       "does not fit"},
      {"a field without its element", [&] { RepeatExpander::filled(empty, "field", 3, {}); },
       "holds 0"},
      {"a message increment without its field",
       [&] {
         RepeatExpander::messages(result, 2, {{"", 1}});
       },
       "needs its field"},
      {"past what a frame carries",
       [&] {
         google::protobuf::FileDescriptorProto big;
         big.add_dependency(std::string(100, 'x'));
         // 200000 texts of 100 characters are 20 million bytes before any field tags.
         RepeatExpander::filled(big, "dependency", 200000, {});
       },
       "more than a frame carries"},
  };
  for (const auto& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
}
