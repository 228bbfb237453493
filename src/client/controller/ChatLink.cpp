/*
 * Writes a speaker's id and name as link text and reads them back. The name is encoded before the
 * parts are joined and decoded only after the text is split, so an encoded "&" or "=" returns as
 * part of the name and never acts as a separator.
 */
#include "client/controller/ChatLink.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace quorvel::controller {

namespace {

// Empty pieces are kept: "a==b" split at "=" gives three, so parse skips it. The views point into
// text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(at, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ChatLink::percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // A negative char would be invalid for isalnum and would index outside kHex. "&" is 0x26 and
    // becomes "%26".
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 15]);
    }
  }
  return out;
}

bool ChatLink::percentDecode(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // "%4" has size 2 and fails here at i = 0. After a failure out keeps the part already decoded.
    if (i + 2 >= text.size()) return false;
    const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return true;
}

std::string ChatLink::make(int64_t speaker, std::string_view name) {
  return "speaker=" + std::to_string(speaker) + "&name=" + percentEncode(name);
}

ChatLink ChatLink::parse(std::string_view link) {
  ChatLink out;
  for (std::string_view piece : split(link, '&')) {
    const auto pair = split(piece, '=');
    if (pair.size() != 2) continue;
    if (pair[0] == "speaker") {
      int64_t id = 0;
      auto [p, ec] = std::from_chars(pair[1].data(), pair[1].data() + pair[1].size(), id);
      // The whole value must be a number: "12x" stops at "x" and gives 0, as does an overflow.
      out.speaker = ec == std::errc() && p == pair[1].data() + pair[1].size() ? id : 0;
    } else if (pair[0] == "name") {
      if (!percentDecode(pair[1], out.name)) out.name.clear();
    }
  }
  return out;
}

}  // namespace quorvel::controller
