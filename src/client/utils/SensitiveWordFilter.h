#pragma once
// The words players may not use, held in one character tree for the whole
// client, built once at start-up from the packaged word list "sensitive".
// Chat masks them with stars; the creation of a lord refuses a name that
// holds one. Texts come and go as UTF-8; inside, a character is one UTF-16
// code unit, so a character beyond the basic plane takes two steps, and
// indices count code units.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::utils {

class TreeNode;

class SensitiveWordFilter {
 public:
  // The word list's bytes: UTF-8, an optional byte-order mark, one word per
  // line-feed-separated line, nothing trimmed (a carriage return belongs to
  // the word), empty lines skipped. Replaces any earlier tree.
  static void regSensitiveWordsFromBin(std::string_view bytes);
  // The same for the start-up asset: null (the list is not packaged) leaves
  // an empty filter and says so in the trace.
  static void regSensitiveWordsFromBin(const std::string* bytes);
  // Builds a new tree from the words (UTF-8), replacing any earlier one.
  static void regSensitiveWords(const std::vector<std::string>& words);

  // The text with listed words masked by one "*" per character: the scan
  // follows one path at a time and masks the longest word on it.
  static std::string replaceSensitiveWord(std::string_view text);
  // The listed word that ends earliest in the text (of those ending at the
  // same character, the one starting first) as "word @[end index]"; nothing
  // when no listed word occurs.
  static std::optional<std::string> findSensitiveWordsIn(std::string_view text);

  static const TreeNode& treeRoot();
  // The number of listed words.
  static size_t size();
};

}  // namespace quorvel::utils
