/*
 * Tests the tables of names and the drawing of a name from them. characters and shapeOf sort a
 * table's entries by length, and the first test holds the resulting counts against fixed numbers.
 * The later tests look for repeated entries, follow given numbers to the table indices they
 * select, and bound the length of names drawn at random.
 */
#include "client/utils/RandomName.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quorvel::utils {
namespace {

// Characters of a UTF-8 text (every entry is made of whole characters).
size_t characters(const std::string& s) {
  size_t n = 0;
  // A UTF-8 continuation byte has the form 10xxxxxx, so each character is counted once, at its
  // first byte: the three bytes of a Chinese character add 1.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Each entry falls into exactly one of the last four counts, so they add up to entries: 451 = 406
// + 45 for the surnames.
struct Shape {
  size_t entries = 0, one = 0, two = 0, twoAndBlank = 0, other = 0;
};

Shape shapeOf(const std::vector<std::string>& table) {
  Shape s;
  s.entries = table.size();
  for (const auto& e : table) {
    // back() is undefined on an empty string, hence the test before it; an empty entry ends up in
    // other.
    const bool blank = !e.empty() && e.back() == ' ';
    // The blank counts as a character too, so two characters and a blank give 3.
    const size_t n = characters(e);
    if (!blank && n == 1)
      ++s.one;
    else if (!blank && n == 2)
      ++s.two;
    else if (blank && n == 3)
      ++s.twoAndBlank;
    else
      ++s.other;
  }
  return s;
}

TEST(RandomName, TheTablesHaveTheirSizesAndShapes) {
  struct Case {
    const char* what;
    const std::vector<std::string>& table;
    Shape expected;
  } cases[] = {
      {"surnames", RandomName::surnames(), {451, 406, 45, 0, 0}},
      {"male", RandomName::maleNames(), {946, 151, 792, 3, 0}},
      {"female", RandomName::femaleNames(), {946, 147, 792, 7, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Shape s = shapeOf(c.table);
    EXPECT_EQ(s.entries, c.expected.entries);
    EXPECT_EQ(s.one, c.expected.one);
    EXPECT_EQ(s.two, c.expected.two);
    EXPECT_EQ(s.twoAndBlank, c.expected.twoAndBlank);
    EXPECT_EQ(s.other, 0u);
  }
}

// Every entry is drawn with the same chance, so a surname standing twice is
// twice as likely as the others: it must be the only one that does.
TEST(RandomName, ExactlyOneSurnameStandsTwiceAndNoGivenNameRepeats) {
  std::map<std::string, int> counts;
  for (const auto& s : RandomName::surnames()) ++counts[s];
  int twice = 0;
  for (const auto& [name, n] : counts) {
    EXPECT_LE(n, 2) << name;
    if (n == 2) ++twice;
  }
  EXPECT_EQ(twice, 1);
  for (const auto* table : {&RandomName::maleNames(), &RandomName::femaleNames()}) {
    std::map<std::string, int> given;
    for (const auto& g : *table) EXPECT_EQ(++given[g], 1) << g;
  }
}

TEST(RandomName, TheIndicesAreTheTablesLengthsTimesTheNumbersRoundedDown) {
  const auto& sur = RandomName::surnames();
  const auto& male = RandomName::maleNames();
  const auto& female = RandomName::femaleNames();
  EXPECT_EQ(RandomName::maleName(0, 0), sur.front() + male.front());
  EXPECT_EQ(RandomName::femaleName(0, 0), sur.front() + female.front());
  // 946 * 0.9999999999 is just under 946 and rounds down to 945, the last index.
  const double justBelowOne = 0.9999999999;
  EXPECT_EQ(RandomName::maleName(justBelowOne, justBelowOne), sur.back() + male.back());
  // 451 * 0.5 = 225.5 -> 225; 946 * 0.25 = 236.5 -> 236.
  EXPECT_EQ(RandomName::maleName(0.5, 0.25), sur[225] + male[236]);
  // Numbers outside [0, 1) stay inside the tables.
  EXPECT_EQ(RandomName::maleName(-3, 1), sur.front() + male.back());
}

// The shortest name is 1 + 1 characters, the longest a surname of two with a given name of two and
// its blank, 2 + 3.
TEST(RandomName, ARandomNameIsTwoToFiveCharactersOfTheTables) {
  for (int i = 0; i < 200; ++i) {
    const std::string name = RandomName::randMaleName();
    EXPECT_GE(characters(name), 2u) << name;
    EXPECT_LE(characters(name), 5u) << name;
    EXPECT_EQ(name.find("  "), std::string::npos);
  }
  EXPECT_GE(characters(RandomName::randFemaleName()), 2u);
}

}  // namespace
}  // namespace quorvel::utils
