/*
 * Checks UTF-8 text at its edges: lengths in UTF-16 units, cuts between whole characters, and
 * decoding of malformed bytes.
 */
#include "platform/display/text/Utf.h"

#include <gtest/gtest.h>

using namespace platform::display;

TEST(Utf, CountsUtf16UnitsAndNeverCutsACharacter) {
  // "a", "中" (one unit), U+1F600 (a surrogate pair: two units).
  const std::string text = "a\xe4\xb8\xad\xf0\x9f\x98\x80z";
  // 1 + 1 + 2 + 1 units, though the string is 9 bytes long.
  EXPECT_EQ(utf16Length(text), 5u);
  struct Case {
    size_t units;
    std::string expected;
  } cases[] = {
      {0, ""},
      {2, "a\xe4\xb8\xad"},
      {3, "a\xe4\xb8\xad"},  // half of the pair would not fit
      {4, "a\xe4\xb8\xad\xf0\x9f\x98\x80"},
      {9, text},
  };
  for (const auto& c : cases) EXPECT_EQ(truncateUtf16(text, c.units), c.expected) << c.units;
}

// Each bad byte gives its own U+FFFD, and decoding resumes at the next byte, as the "a" after 0xff
// shows.
TEST(Utf, BrokenBytesBecomeReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  } cases[] = {
      {"\xe4\xb8", U"\ufffd\ufffd"},            // cut short
      {"\xc0\xaf", U"\ufffd\ufffd"},            // overlong
      {"\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},  // a surrogate
      {"\xff"
       "a",
       U"\ufffda"},
      {"\xf0\x9f\x98\x80", U"\U0001F600"},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected);
  std::string round;
  // Covers encodings of one, three and four bytes.
  for (char32_t cp : std::u32string(U"a中\U0001F600")) appendUtf8(round, cp);
  EXPECT_EQ(round, "a中\U0001F600");
}
