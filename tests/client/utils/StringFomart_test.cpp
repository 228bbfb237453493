/*
 * Tests the text helpers: filling places in a text by number or by name, padding and grouping
 * numbers, cutting out the text between markers, and reading numbers. Each test runs a table of
 * inputs with the expected results and names the failing input in its message. Formatting and
 * unformatting of money are also run one after the other, and parseNumber is checked for the kind
 * of its result as well as for the value.
 */
#include "client/utils/StringFomart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using quorvel::utils::StringFomart;
using quorvel::utils::Value;

// A place is a pair of braces with nothing but digits between them, and one without a value stays
// as written. {00} reads as 0, while a number too long for an integer must not wrap round to a
// valid index. The big value is 2^53 + 1, which a trip through a double would change.
TEST(StringFomart, FormatStringFillsNumberedPlaceholdersInOnePass) {
  struct Case {
    const char* text;
    std::vector<Value> values;
    const char* out;
  } cases[] = {
      {"{0} and {1}", {"a"}, "a and {1}"},
      {"{0} and {1}", {"a", 2}, "a and 2"},
      {"{1}{0}{1}", {"x", "y"}, "yxy"},
      {"{ 0} {0 } {} {x}", {"a"}, "{ 0} {0 } {} {x}"},
      {"{00}", {"zero"}, "zero"},
      {"{10}", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"}, "ten"},
      {"{99999999999999999999999}", {"a"}, "{99999999999999999999999}"},
      // A value holding a placeholder is not filled again.
      {"{0} says {1}", {"{1}", "hi"}, "{1} says hi"},
      {"big {0}", {int64_t{9007199254740993}}, "big 9007199254740993"},
      {"{0}", {2.5}, "2.5"},
      {"{0", {"a"}, "{0"},
      {"", {"a"}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringFomart::formatString(c.text, c.values), c.out) << c.text;
  EXPECT_EQ(StringFomart::formatString("还需要{0}元宝", 30), "还需要30元宝");
}

// The fill is put in front whole until the text is at least as wide as asked, so a fill of two
// characters can overshoot: 12 at width 5 becomes ab12, still too short, then abab12. An empty
// fill never widens the text and must not keep the padding going for ever.
TEST(StringFomart, IntToStringPadsOnTheLeft) {
  struct Case {
    int32_t value;
    int width;
    const char* fill;
    const char* out;
  } cases[] = {
      {7, 3, "0", "007"}, {1234, 3, "0", "1234"}, {5, 0, "0", "5"},
      {59, 2, "0", "59"}, {3, 4, " ", "   3"},    {3, 3, "", "3"},
      {0, 2, "0", "00"},  {12, 4, "ab", "ab12"},  {12, 5, "ab", "abab12"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringFomart::intToString(c.value, c.width, c.fill), c.out) << c.value;
  EXPECT_EQ(StringFomart::intToString(42), "42");
}

// Rounding goes down and not toward zero: 0.99 gives 0, but -1234.5 gives -1,235. Large values
// such as 1e15 are written out in digits, without an exponent.
TEST(StringFomart, MoneyFormatGroupsWholeDigitsByThree) {
  struct Case {
    double value;
    const char* out;
  } cases[] = {
      {999, "999"}, {1000, "1,000"},     {1234567.89, "1,234,567"}, {0, "0"},
      {12, "12"},   {100000, "100,000"}, {-1234.5, "-1,235"},       {1e15, "1,000,000,000,000,000"},
      {0.99, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringFomart::moneyFormat(c.value), c.out) << c.value;
}

TEST(StringFomart, MoneyUnformatReadsTheDigitsBack) {
  EXPECT_EQ(StringFomart::moneyUnformat("1,234,567"), 1234567);
  EXPECT_EQ(StringFomart::moneyUnformat(StringFomart::moneyFormat(98765)), 98765);
  EXPECT_EQ(StringFomart::moneyUnformat(""), 0);
  // NaN is not equal even to itself, so EXPECT_EQ could not check this.
  EXPECT_TRUE(std::isnan(StringFomart::moneyUnformat("1,2x")));
}

// The result is empty where a marker is missing or where the first end marker in the text does not
// stand behind the start marker. In x<<y>>z the cut begins after both characters of the start
// marker.
TEST(StringFomart, SubStringBetweenMarkers) {
  struct Case {
    const char* text;
    const char* start;
    const char* end;
    const char* out;
  } cases[] = {
      {"a[b]c", "[", "]", "b"},     {"a[b", "[", "]", ""}, {"ab]", "[", "]", ""},
      {"x<<y>>z", "<<", ">>", "y"}, {"]x[", "[", "]", ""},  // the end marker only before the start
      {"abab", "ab", "ab", ""},  // the end found at the start marker's own place
      {"aXbXc", "X", "X", ""},   // equal markers: the end is found at the start itself
      {"[]", "[", "]", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringFomart::subStringBetween(c.text, c.start, c.end), c.out) << c.text;
}

// Name, value and text are all strings, so a call with them in the wrong order still compiles;
// formatByParamNames takes the text first.
TEST(StringFomart, FormatByParamNameReplacesEveryOccurrenceAsPlainText) {
  struct Case {
    const char* name;
    const char* value;
    const char* text;
    const char* out;
  } cases[] = {
      {"name", "曹操", "#name#攻占了#city#", "曹操攻占了#city#"},
      {"name", "A", "#name# and #name#", "A and A"},
      {"name", "#name#", "#name#!", "#name#!"},  // a value is not scanned again
      {"a.b", "x", "#a.b# #aab#", "x #aab#"},    // the name is no pattern
      {"city", "洛阳", "no parameter", "no parameter"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringFomart::formatByParamName(c.name, c.value, c.text), c.out) << c.text;
}

// Values are not scanned again, so #b# given for a stays even though b has a value; one call per
// name would fill it. Where a name is unknown, only its first hash sign is passed over: in #x#a#
// the second one can still open #a#, which gives #xy. Of two values for one name the first counts.
TEST(StringFomart, FormatByParamNamesFillsEveryPlaceInOnePass) {
  using Values = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* text;
    Values values;
    const char* out;
  } cases[] = {
      {"#a# and #a#", {{"a", "1"}}, "1 and 1"},
      {"#a# meets #b#", {{"a", "#b#"}, {"b", "2"}}, "#b# meets 2"},
      {"#a#{1}", {{"a", "{1}"}}, "{1}{1}"},
      {"#a# #missing#", {{"a", "1"}}, "1 #missing#"},
      {"#a#", {{"a", "first"}, {"a", "second"}}, "first"},
      {"5# of #a#", {{"a", "x"}}, "5# of x"},
      {"#x#a#", {{"a", "y"}}, "#xy"},
      {"#a", {{"a", "y"}}, "#a"},
      {"no place", {{"a", "y"}}, "no place"},
      {"", {}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StringFomart::formatByParamNames(c.text, c.values), c.out) << c.text;
}

// The way a number is written decides its kind: 5. and 2.5e3 are whole in value but come out as
// reals. 2^63 is one too large for a signed 64-bit integer and becomes a real too.
TEST(StringFomart, ParseNumberFollowsTheRuntimeReading) {
  struct Case {
    const char* text;
    Value out;
    bool integer;
  } cases[] = {
      {"12", 12, true},
      {" 12 ", 12, true},
      {"", 0, true},
      {"07", 7, true},
      {"-3", -3, true},
      {"+4", 4, true},
      {"-0", 0, true},
      {"2.5", 2.5, false},
      {"2.5e3", 2500, false},
      {".5", 0.5, false},
      {"5.", 5, false},
      {"1e400", HUGE_VAL, false},
      {"9223372036854775808", 9223372036854775808.0, false},
  };
  for (const auto& c : cases) {
    Value v = StringFomart::parseNumber(c.text);
    EXPECT_EQ(v, c.out) << c.text;
    // Equality does not tell the kind, as 2.5e3 is compared with an expected integer 2500, so the
    // kind is checked by itself.
    EXPECT_EQ(v.isInt(), c.integer) << c.text;
  }
  // Out of range by the length of the digits, not by the exponent's sign.
  struct Extreme {
    std::string text;
    double out;
  } extremes[] = {
      {"0." + std::string(400, '0') + "1", 0.0},
      {"1" + std::string(400, '0'), HUGE_VAL},
      {"1" + std::string(400, '0') + "e-5", HUGE_VAL},
      {"0." + std::string(400, '0') + "1e50", 0.0},
      {"1e-400", 0.0},
      {"-1e400", -HUGE_VAL},
      {"1e99999999999999999999999", HUGE_VAL},
      {"1e-99999999999999999999999", 0.0},
  };
  // With 400 zeros, 1 followed by e-5 is still 10^395, beyond the largest double, and the small
  // number times 10^50 is still 10^-351, below the smallest. The message shows only the first 12
  // characters of these long texts.
  for (const auto& c : extremes)
    EXPECT_EQ(StringFomart::parseNumber(c.text).asNumber(), c.out) << c.text.substr(0, 12);
  // 1..2 and 1 2 begin with a valid number but must not be read as 1. strtod would accept 0x10 and
  // Infinity, so its reading alone is not enough.
  for (const char* bad : {"abc", "1..2", "1e", "0x10", "Infinity", "1 2", "--1", "."})
    EXPECT_TRUE(std::isnan(StringFomart::parseNumber(bad).asNumber(0))) << bad;
}
