#include "client/utils/SensitiveWordFilter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Trace.h"

using quorvel::utils::SensitiveWordFilter;

namespace {

struct FilterCase {
  std::vector<std::string> words;
  std::string text;
  std::string masked;
  std::optional<std::string> found;
};

class SensitiveWordFilterTest : public ::testing::Test {
 protected:
  void TearDown() override { SensitiveWordFilter::regSensitiveWords({}); }
};

TEST_F(SensitiveWordFilterTest, MasksTheLongestWordOnAPathAndFindsTheEarliestEnd) {
  const FilterCase cases[] = {
      {{"ab", "abc"}, "xaby", "x**y", "ab @[2]"},
      {{"ab", "abc"}, "xabcy", "x***y", "ab @[2]"},
      // A word starting inside a failed path is not looked for by the masking scan.
      {{"abc", "bd"}, "abd", "abd", "bd @[2]"},
      // After a masked word the scan reads again what it read beyond it...
      {{"ab", "abcd", "c"}, "abce", "***e", "ab @[1]"},
      // ...but not at the end of the text.
      {{"ab", "abcd", "c"}, "abc", "**c", "ab @[1]"},
      {{"abx", "b"}, "ab b", "ab *", "b @[1]"},
      {{"ab"}, "", "", std::nullopt},
      {{"ab"}, "AB aB", "AB aB", std::nullopt},
      {{"ab"}, "abab", "****", "ab @[1]"},
      // Chinese characters are one unit each; indices count units.
      {{"坏人"}, "你是坏人吗", "你是**吗", "坏人 @[3]"},
      // A character beyond the basic plane is two units: two stars, two steps.
      {{"\xF0\x9F\x98\x80"}, "a\xF0\x9F\x98\x80z", "a**z", "\xF0\x9F\x98\x80 @[2]"},
      // Bytes that are not UTF-8 pass through masking untouched.
      {{"ab"},
       "\xFF"
       "ab\xC3",
       "\xFF**\xC3",
       "ab @[2]"},
      {{}, "anything", "anything", std::nullopt},
  };
  for (const auto& c : cases) {
    SensitiveWordFilter::regSensitiveWords(c.words);
    EXPECT_EQ(SensitiveWordFilter::replaceSensitiveWord(c.text), c.masked) << c.text;
    EXPECT_EQ(SensitiveWordFilter::findSensitiveWordsIn(c.text), c.found) << c.text;
  }
}

TEST_F(SensitiveWordFilterTest, ReadsTheWordListBytesAsStored) {
  struct Case {
    std::string bytes;
    size_t words;
    std::string text;
    std::optional<std::string> found;
  } cases[] = {
      // A byte-order mark is not part of the first word; empty lines add none.
      {"\xEF\xBB\xBF"
       "ab\n\ncd\n",
       2, "xab", "ab @[2]"},
      {"\xEF\xBB\xBF"
       "ab\n\ncd\n",
       2,
       "\xEF\xBB\xBF"
       "a",
       std::nullopt},
      // Nothing is trimmed: a carriage-return line end stays in the word.
      {"ab\r\ncd\r\n", 2, "ab", std::nullopt},
      {"ab\r\ncd\r\n", 2, "ab\r", "ab\r @[2]"},
      {" ab\n", 1, "ab", std::nullopt},
      {" ab\n", 1, "x ab", " ab @[3]"},
      {"", 0, "ab", std::nullopt},
      {"last", 1, "xlast", "last @[4]"},
  };
  for (const auto& c : cases) {
    SensitiveWordFilter::regSensitiveWordsFromBin(std::string_view(c.bytes));
    EXPECT_EQ(SensitiveWordFilter::size(), c.words) << c.bytes;
    EXPECT_EQ(SensitiveWordFilter::findSensitiveWordsIn(c.text), c.found) << c.bytes;
  }
}

TEST_F(SensitiveWordFilterTest, ANewListReplacesTheOldAndAMissingOneLeavesNone) {
  SensitiveWordFilter::regSensitiveWords({"ab"});
  SensitiveWordFilter::regSensitiveWords({"cd"});
  EXPECT_EQ(SensitiveWordFilter::findSensitiveWordsIn("ab"), std::nullopt);
  EXPECT_EQ(SensitiveWordFilter::replaceSensitiveWord("cd"), "**");

  platform::runtime::setTraceToStderr(false);
  platform::runtime::TraceCapture traces;
  SensitiveWordFilter::regSensitiveWordsFromBin(static_cast<const std::string*>(nullptr));
  platform::runtime::setTraceToStderr(true);
  EXPECT_EQ(SensitiveWordFilter::size(), 0u);
  EXPECT_EQ(SensitiveWordFilter::replaceSensitiveWord("cd"), "cd");
  EXPECT_EQ(traces.count("sensitive words:"), 1u);
}

}  // namespace
