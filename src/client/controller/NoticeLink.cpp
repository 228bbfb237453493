#include "client/controller/NoticeLink.h"

namespace quorvel::controller {
namespace {

bool labelChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// Whether a host of two labels or more starts the text.
bool startsWithHost(std::string_view text) {
  size_t i = 0, labels = 0;
  while (true) {
    const size_t start = i;
    while (i < text.size() && labelChar(text[i])) ++i;
    if (i == start) return labels >= 2;  // an empty label ends the host before it
    ++labels;
    if (i >= text.size() || text[i] != '.') return labels >= 2;
    ++i;
  }
}

}  // namespace

bool NoticeLink::containsWebAddress(std::string_view text) {
  for (size_t at = text.find("http"); at != std::string_view::npos;
       at = text.find("http", at + 1)) {
    std::string_view rest = text.substr(at + 4);
    if (rest.starts_with("s")) rest.remove_prefix(1);
    if (rest.starts_with("://") && startsWithHost(rest.substr(3))) return true;
  }
  return false;
}

}  // namespace quorvel::controller
