#pragma once
// The operator's test of a phone number for its data-traffic rewards: 11
// digits whose first seven are one of the operator's 54 prefixes. The prefix
// list is built once, on the first number of the right length, and searched
// by halving.
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvel::utils {

class MobileNoValidator {
 public:
  static constexpr size_t Length = 11;
  static constexpr size_t PrefixDigits = 7;

  static bool validator(std::string_view text);
  // The prefixes in ascending order (built on first use).
  static const std::vector<int32_t>& prefixes();
  static bool built();

  // The position of the value in an ascending list, -1 when it is absent.
  static int indexOf(const std::vector<int32_t>& list, int32_t value);
};

}  // namespace quorvel::utils
