// The word filter on arbitrary bytes: the first part of the input is the word
// list, the rest a text. Masking must keep the text's length in UTF-16 code
// units and never crash; a word the search reports must occur in the text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "client/utils/SensitiveWordFilter.h"
#include "platform/runtime/Trace.h"

using quorvel::utils::SensitiveWordFilter;

namespace {
size_t countUnits(std::string_view s) {
  // Every byte that is not a continuation byte starts one unit; a four-byte
  // lead starts two. Invalid sequences may differ, so only valid UTF-8 is checked.
  size_t n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) ++n;
    if (c >= 0xF0) ++n;
  }
  return n;
}

bool validUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    size_t len = b < 0x80                   ? 1
                 : (b >= 0xC2 && b <= 0xDF) ? 2
                 : (b >= 0xE0 && b <= 0xEF) ? 3
                 : (b >= 0xF0 && b <= 0xF4) ? 4
                                            : 0;
    if (!len || i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    if (len == 3) {
      unsigned cp = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6);
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    }
    if (len == 4) {
      unsigned hi = ((b & 0x07u) << 2) | ((static_cast<unsigned char>(s[i + 1]) & 0x30u) >> 4);
      if (hi == 0 || hi > 0x10) return false;
    }
    i += len;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::runtime::setTraceToStderr(false);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('\0');
  std::string_view list = input.substr(0, split);
  std::string_view text =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  SensitiveWordFilter::regSensitiveWordsFromBin(list);
  std::string masked = SensitiveWordFilter::replaceSensitiveWord(text);
  if (validUtf8(text) && countUnits(masked) != countUnits(text)) std::abort();
  if (auto hit = SensitiveWordFilter::findSensitiveWordsIn(text)) {
    std::string word = hit->substr(0, hit->rfind(" @["));
    if (validUtf8(text) && text.find(word) == std::string_view::npos) std::abort();
  }
  return 0;
}
