#pragma once
// The link text behind a speaker's name in a chat line:
// "speaker=<id>&name=<name>", the name percent-encoded (every byte but
// letters, digits and "-._~"), so that a name holding "&", "=", quotes or
// markup can neither break the link nor pass for another speaker. Reading
// splits at "&" and "=", skips a piece that is not exactly "key=value" and
// decodes the name; a broken encoding reads as no name.
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::controller {

struct ChatLink {
  int64_t speaker = 0;  // 0 when the link has no usable id
  std::string name;     // empty when it has no usable name

  static std::string make(int64_t speaker, std::string_view name);
  static ChatLink parse(std::string_view link);

  static std::string percentEncode(std::string_view text);
  // False when a "%" is not followed by two hexadecimal digits.
  static bool percentDecode(std::string_view text, std::string& out);
};

}  // namespace quorvel::controller
