/*
 * Converts between UTF-8 and code points and measures or cuts text in UTF-16 units. Decoding,
 * counting and cutting all go through next, so they agree on where a character ends and count a
 * bad byte as one unit.
 */
#include "platform/display/text/Utf.h"

namespace platform::display {
namespace {
constexpr char32_t kReplacement = 0xfffd;

// Decodes one character at s[i]; advances i past it.
char32_t next(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  // The lead byte tells how many bytes follow; a stray continuation byte, 0xc0, 0xc1 and anything
  // above 0xf4 cannot start a character.
  int extra = b0 >= 0xf0 && b0 <= 0xf4  ? 3
              : b0 >= 0xe0 && b0 < 0xf0 ? 2
              : b0 >= 0xc2 && b0 < 0xe0 ? 1
                                        : -1;
  // Covers a sequence cut off by the end of the text. Just one byte is passed over, so E4 B8 at
  // the end gives two replacements.
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return kReplacement;
  }
  // Keeps the payload bits of the lead byte: for E2 80 A6 extra is 2, the mask 0x0f leaves 2, and
  // the loop builds 0x80 and then 0x2026.
  char32_t cp = b0 & (0x3f >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xc0) != 0x80) {
      // Steps past the lead byte alone, so a good character after it survives: C3 41 gives U+FFFD
      // and "A".
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3f);
  }
  // Overlong forms, surrogates and values past U+10FFFF are no characters.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) {
    ++i;
    return kReplacement;
  }
  i += extra + 1;
  return cp;
}
}  // namespace

std::u32string decodeUtf8(std::string_view utf8) {
  std::u32string out;
  // A code point takes at least one byte, so this is enough room for the whole result.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) out.push_back(next(utf8, i));
  return out;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else if (cp < 0x10000) {
    // For example, U+20AC becomes E2 82 AC.
    out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  }
}

size_t utf16Length(std::string_view utf8) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size();) n += next(utf8, i) >= 0x10000 ? 2 : 1;
  return n;
}

std::string truncateUtf16(std::string_view utf8, size_t maxUnits) {
  size_t units = 0, i = 0;
  while (i < utf8.size()) {
    size_t at = i;
    size_t w = next(utf8, i) >= 0x10000 ? 2 : 1;
    // at is where the character that did not fit begins: "a" followed by an emoji, cut to 2 units,
    // gives "a", as the emoji would make it 3.
    if (units + w > maxUnits) return std::string(utf8.substr(0, at));
    units += w;
  }
  return std::string(utf8);
}

bool exceedsUtf16(std::string_view utf8, size_t maxUnits) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) {
    units += next(utf8, i) >= 0x10000 ? 2 : 1;
    if (units > maxUnits) return true;
  }
  return false;
}

std::string ellipsizeUtf16(std::string_view utf8, size_t maxUnits) {
  if (!exceedsUtf16(utf8, maxUnits)) return std::string(utf8);
  // Without this, maxUnits - 1 would wrap round to the largest size_t.
  if (maxUnits == 0) return {};
  // One unit is kept for the ellipsis: "abcdef" with maxUnits 4 becomes "abc…".
  std::string out = truncateUtf16(utf8, maxUnits - 1);
  out += kEllipsis;
  return out;
}

}  // namespace platform::display
