#pragma once
// UTF-8 text as the display framework counts and draws it. Lengths are in
// UTF-16 code units, as the rest of the system counts characters: a
// character outside the Basic Multilingual Plane counts 2.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::display {

// The code points of a UTF-8 text; a byte sequence that is no UTF-8 becomes
// U+FFFD, one per bad byte, so a broken text from outside still shows.
std::u32string decodeUtf8(std::string_view utf8);
void appendUtf8(std::string& out, char32_t cp);

// UTF-16 code units the text takes.
size_t utf16Length(std::string_view utf8);
// The longest prefix of the text that takes at most maxUnits UTF-16 code
// units; a character is never cut in half.
std::string truncateUtf16(std::string_view utf8, size_t maxUnits);

// The ellipsis that ends a cut text; one UTF-16 code unit.
inline constexpr std::string_view kEllipsis = "\u2026";
// Whether the text takes more than maxUnits UTF-16 code units; reads no
// further than that.
bool exceedsUtf16(std::string_view utf8, size_t maxUnits);
// The text as it is when it takes at most maxUnits UTF-16 code units; else
// its longest prefix that leaves room for kEllipsis, and kEllipsis, maxUnits
// at most in all. A character is never cut in half; reads no further than
// maxUnits characters.
std::string ellipsizeUtf16(std::string_view utf8, size_t maxUnits);

}  // namespace platform::display
