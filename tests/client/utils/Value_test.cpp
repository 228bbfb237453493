/*
 * Pins down how a variant value behaves as data: which contents count as empty, how numbers turn
 * into text, when two values are equal, and what copying means. Integers and reals are stored as
 * separate kinds but compare by numeric value. Records and lists nest, and reading from something
 * that is not a record gives null rather than an error.
 */
#include "client/utils/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/model/Model.h"

using quorvel::utils::Value;
using quorvel::utils::WireInt64;

TEST(Value, EmptyValuesAreNothingNullFalseZeroNaNAndEmptyText) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    Value value;
    bool empty;
  } cases[] = {
      {"nothing", Value(), true},
      {"null", Value(nullptr), true},
      {"false", Value(false), true},
      {"integer 0", Value(0), true},
      {"real 0", Value(0.0), true},
      {"real -0", Value(-0.0), true},
      {"NaN", Value(nan), true},
      {"empty text", Value(""), true},
      {"true", Value(true), false},
      {"integer -1", Value(-1), false},
      {"tiny real", Value(1e-300), false},
      {"text 0", Value("0"), false},
      {"text false", Value("false"), false},
      {"empty list", Value(Value::List{}), false},
      {"empty record", Value(Value::Record{}), false},
      {"wire 64-bit zero", Value(WireInt64{0}), true},  // as a plain value it is the number 0
      {"a model", Value(std::make_shared<quorvel::model::Model>("m")), false},
      {"no model", Value(std::shared_ptr<quorvel::model::Model>()), true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.isEmpty(), c.empty) << c.what;
}

TEST(Value, IntegersStayExactAndPrintWithoutExponent) {
  // As a double, 2^53 + 1 rounds to 9007199254740992, so a path through floating point would show
  // up as a changed last digit.
  const int64_t big = (int64_t{1} << 53) + 1;  // not representable as a double
  Value v(big);
  EXPECT_TRUE(v.isInt());
  EXPECT_EQ(v.asInt(), big);
  EXPECT_EQ(v.toString(), "9007199254740993");
  EXPECT_EQ("item_" + v.toString(), "item_9007199254740993");
  EXPECT_NE(Value(big), Value(static_cast<double>(big)));  // no silent rounding in comparisons
  // The lowest 64-bit integer has no positive counterpart, so printing it by negating first would
  // overflow.
  EXPECT_EQ(Value(INT64_MIN).toString(), "-9223372036854775808");
  // The largest unsigned value does not fit a signed 64-bit integer, and is therefore held as a
  // real instead of wrapping to -1.
  EXPECT_EQ(Value(uint64_t{18446744073709551615u}).isReal(), true);
}

TEST(Value, RealsPrintInShortDecimalForm) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {
      {7.0, "7"},
      {-3.0, "-3"},
      {2.5, "2.5"},
      {0.1, "0.1"},
      {1e20, "100000000000000000000"},
      {1e21, "1e+21"},
      {1.5e300, "1.5e+300"},
      {123.456, "123.456"},
      {-0.5, "-0.5"},
      {0.001, "0.001"},
      {0.0001, "0.0001"},  // a plain decimal down to 1e-6,
      {0.000001, "0.000001"},
      {-0.00012345, "-0.00012345"},
      {1e-7, "1e-7"},  // the exponent form only below it
      {1.25e-10, "1.25e-10"},
      {5e-324, "5e-324"},
      {-0.0, "0"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(Value(c.in).toString(), c.out) << c.in;
}

TEST(Value, NumbersCompareByValueAcrossKinds) {
  EXPECT_EQ(Value(7), Value(7.0));
  EXPECT_NE(Value(7), Value(7.5));
  EXPECT_NE(Value(7), Value("7"));
  // Equality goes through the elements by the same rule, so 1 and 1.0 match inside lists too.
  EXPECT_EQ(Value(Value::List{1, 2.0, "x"}), Value(Value::List{1.0, 2, "x"}));
  EXPECT_EQ(Value(), Value(nullptr));
}

TEST(Value, RecordsAreCopiedOnWrite) {
  Value a;
  a.set("level", 5);
  Value b = a;
  // Writing through b must first part it from a, otherwise a would read 6 and gain an exp entry.
  b.set("level", 6);
  b.set("exp", 10);
  EXPECT_EQ(a.get("level"), Value(5));
  EXPECT_FALSE(a.has("exp"));
  EXPECT_EQ(b.get("level"), Value(6));
  EXPECT_TRUE(a.get("missing").isNull());
  Value notRecord(3);
  EXPECT_TRUE(notRecord.get("x").isNull());
  EXPECT_EQ(notRecord.size(), 0u);
}

TEST(Value, ListsJoinWithCommas) {
  Value list(Value::List{1, Value(Value::List{2, 3}), 4.5});
  EXPECT_EQ(list.toString(), "1,2,3,4.5");
  // The inner list is flattened only in the text. It still counts as one element, so the size is 3
  // and not 4.
  EXPECT_EQ(list.size(), 3u);
}
