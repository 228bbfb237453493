/*
 * Holds the listed words in one process-wide tree of UTF-16 code units and scans texts against it,
 * either to mask words or to report one. Words and texts both pass through toUnits, so they are
 * cut up the same way before they are compared. The masking scan follows a single path and maps
 * its marks back to the source bytes; the search keeps several paths open at once. Registering
 * words replaces the whole tree, so a reference or pointer into the former one must not be kept
 * across it.
 */
#include "client/utils/SensitiveWordFilter.h"

#include <memory>

#include "client/utils/TreeNode.h"
#include "platform/runtime/Trace.h"

namespace quorvel::utils {
namespace {

struct Tree {
  // Made with the tree, so a scan that runs before any registration finds a root and needs no null
  // check.
  std::unique_ptr<TreeNode> root = std::make_unique<TreeNode>();
  size_t words = 0;
};

Tree& tree() {
  static Tree t;
  return t;
}

// A text as UTF-16 code units, each with the bytes of the UTF-8 text it came
// from (the two units of a four-byte sequence share them). A byte that does
// not start a well-formed sequence becomes U+FFFD on its own, so that
// masking can hand back every byte it did not mask exactly as it was.
struct Units {
  std::u16string units;
  // Runs parallel to units, one entry for each unit.
  std::vector<std::pair<size_t, size_t>> source;  // [begin, end) in the text
};

Units toUnits(std::string_view text) {
  Units out;
  out.units.reserve(text.size());
  out.source.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  // False past the end of the text, so a sequence cut off there falls back to the one-byte
  // replacement.
  auto cont = [&](size_t k) { return k < n && (byte(k) & 0xC0) == 0x80; };
  while (i < n) {
    unsigned char b = byte(i);
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    // Two-byte leads start at C2 because C0 and C1 could only begin overlong forms.
    if (b < 0x80) {
      cp = b;
    } else if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
      cp = ((b & 0x1Fu) << 6) | (byte(i + 1) & 0x3Fu);
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2)) {
      uint32_t c = ((b & 0x0Fu) << 12) | ((byte(i + 1) & 0x3Fu) << 6) | (byte(i + 2) & 0x3Fu);
      // Refuses overlong forms and encoded surrogates. cp and len then keep their defaults, so
      // only the lead byte is consumed and the bytes after it are judged on their own.
      if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
        cp = c;
        len = 3;
      }
    } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      uint32_t c = ((b & 0x07u) << 18) | ((byte(i + 1) & 0x3Fu) << 12) |
                   ((byte(i + 2) & 0x3Fu) << 6) | (byte(i + 3) & 0x3Fu);
      if (c >= 0x10000 && c <= 0x10FFFF) {
        cp = c;
        len = 4;
      }
    }
    const std::pair<size_t, size_t> range{i, i + len};
    // Splits into a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give
    // D83D and whose lower ten bits 0x200 give DE00.
    if (cp >= 0x10000) {
      out.units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
      out.source.push_back(range);
      out.source.push_back(range);
    } else {
      out.units.push_back(static_cast<char16_t>(cp));
      out.source.push_back(range);
    }
    i += len;
  }
  return out;
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string toUtf8(const std::u16string& units) {
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t u = units[i];
    // Joins a high and a low surrogate into one code point; the extra step of i then passes over
    // the low half.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      appendUtf8(out, 0xFFFD);  // half a pair has no UTF-8 form
    } else {
      appendUtf8(out, u);
    }
  }
  return out;
}

void addWord(Tree& t, const std::u16string& word) {
  // An empty word would mark the root itself as the end of a word.
  if (word.empty()) return;
  TreeNode* node = t.root.get();
  for (char16_t c : word) {
    TreeNode* child = node->getChild(c);
    node = child ? child : node->addChild(c);
  }
  // Counted before the mark is set, so a word listed twice counts once.
  if (!node->isEnd) ++t.words;
  node->isEnd = true;
}

}  // namespace

void SensitiveWordFilter::regSensitiveWordsFromBin(std::string_view bytes) {
  // Left in place, the mark would become part of the first word, which would then match no
  // ordinary text.
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::vector<std::string> words;
  size_t from = 0;
  // from may equal the size after a final line feed; the line is then empty, is skipped, and the
  // loop breaks. "a\n\nb" gives the two words "a" and "b".
  while (from <= bytes.size()) {
    size_t lf = bytes.find('\n', from);
    std::string_view line =
        bytes.substr(from, lf == std::string_view::npos ? bytes.npos : lf - from);
    if (!line.empty()) words.emplace_back(line);
    if (lf == std::string_view::npos) break;
    from = lf + 1;
  }
  regSensitiveWords(words);
}

void SensitiveWordFilter::regSensitiveWordsFromBin(const std::string* bytes) {
  if (!bytes) {
    platform::runtime::trace(
        "sensitive words: no word list \"sensitive\" in the package; nothing is filtered");
    // Still registers an empty list, so words from an earlier call do not stay in force.
    regSensitiveWords({});
    return;
  }
  regSensitiveWordsFromBin(std::string_view(*bytes));
}

void SensitiveWordFilter::regSensitiveWords(const std::vector<std::string>& words) {
  // Built aside and moved in at the end: if building throws, the former tree stays whole.
  Tree fresh;
  for (const auto& w : words) addWord(fresh, toUnits(w).units);
  tree() = std::move(fresh);
}

std::string SensitiveWordFilter::replaceSensitiveWord(std::string_view text) {
  const Units in = toUnits(text);
  const std::u16string& t = in.units;
  const TreeNode* root = tree().root.get();
  std::vector<bool> masked(t.size(), false);

  // Walks down from the root while units match and remembers the last word end passed. With "ab"
  // and "abcd" listed, "abcx" remembers "ab", fails at x, masks units 0 to 1 and goes on from c,
  // giving "**cx".
  const TreeNode* node = root;
  bool remembered = false;
  size_t rememberedEnd = 0, rememberedLength = 0;
  auto maskRemembered = [&] {
    // Relies on depth() being the word's length in units: an end of 5 and a length of 3 cover
    // units 3 to 5.
    for (size_t k = rememberedEnd + 1 - rememberedLength; k <= rememberedEnd; ++k) masked[k] = true;
  };
  size_t i = 0;
  while (i < t.size()) {
    if (const TreeNode* child = node->getChild(t[i])) {
      node = child;
      if (child->isEnd) {
        remembered = true;
        rememberedEnd = i;
        rememberedLength = child->depth();
      }
      ++i;
      continue;
    }
    if (remembered) {
      maskRemembered();
      i = rememberedEnd + 1;  // what was read beyond the word is read again
    } else if (node == root) {
      ++i;  // no listed word starts here
    }       // else: a path that ended without a word; this character starts afresh
    // Each mismatch returns to the root. When i was not moved, the next round tries the same unit
    // there and either matches or steps on, so the loop ends.
    node = root;
    remembered = false;
  }
  // The text can end while a path is still open, and no mismatch then comes to mask its word.
  if (remembered) maskRemembered();

  std::string out;
  out.reserve(text.size());
  for (size_t k = 0; k < t.size();) {
    const auto range = in.source[k];
    size_t next = k + 1;
    while (next < t.size() && in.source[next] == range) ++next;  // the units of one sequence
    // One masked unit hides the whole source sequence, since half a four-byte sequence cannot be
    // written back. Such a sequence yields two stars, one for each unit.
    bool any = false;
    for (size_t m = k; m < next; ++m) any = any || masked[m];
    if (any)
      out.append(next - k, '*');
    else
      out.append(text.substr(range.first, range.second - range.first));
    k = next;
  }
  return out;
}

std::optional<std::string> SensitiveWordFilter::findSensitiveWordsIn(std::string_view text) {
  const std::u16string t = toUnits(text).units;
  const TreeNode* root = tree().root.get();
  // The open paths, earliest start first. That order makes the first end met at a unit belong to
  // the word that started earliest.
  std::vector<const TreeNode*> live;
  auto found = [](const TreeNode* node, size_t index) {
    return toUtf8(node->getFullWord()) + " @[" + std::to_string(index) + "]";
  };
  for (size_t i = 0; i < t.size(); ++i) {
    // Surviving paths are moved to the front in place; kept never passes the entry being read, so
    // no unread path is overwritten.
    size_t kept = 0;
    for (const TreeNode* node : live) {
      const TreeNode* child = node->getChild(t[i]);
      if (!child) continue;
      if (child->isEnd) return found(child, i);
      live[kept++] = child;
    }
    live.resize(kept);
    // A path starting at this unit comes last, after the older ones, and a one-unit word ends at
    // once.
    if (const TreeNode* first = root->getChild(t[i])) {
      if (first->isEnd) return found(first, i);
      live.push_back(first);
    }
  }
  return std::nullopt;
}

// The reference holds only until the next registration, which destroys this root.
const TreeNode& SensitiveWordFilter::treeRoot() { return *tree().root; }

size_t SensitiveWordFilter::size() { return tree().words; }

}  // namespace quorvel::utils
