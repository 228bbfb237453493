#pragma once
// Whether a phone number is one the operator's voucher can serve: eleven
// characters whose first seven digits are one of its number prefixes.
#include <string_view>

namespace quorvel::view::item {

struct MobileNoValidator {
  static bool validator(std::string_view text);
};

}  // namespace quorvel::view::item
