#pragma once
// Base64 of RFC 4648 (the standard alphabet, "=" filling the last group).
// Decoding is lenient the way layer data needs: it stops at the first "="
// or at any character outside the alphabet (white space included), keeping
// the bytes complete so far, and accepts text without the fill.
#include <string>
#include <string_view>

namespace quorvel::utils::tmx {

class Base64 {
 public:
  static std::string encode(std::string_view bytes);
  static std::string decode(std::string_view text);
};

}  // namespace quorvel::utils::tmx
