/*
 * The check reads the first seven characters as a number and looks it up in a sorted table built
 * at compile time; the last four count only toward the length.
 */
#include "client/view/item/MobileNoValidator.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace quorvel::view::item {
namespace {

// 1300100-1300129, 1300190-1300199 and 1301100-1301113, ascending.
constexpr std::array<int, 54> kPrefixes = [] {
  // The ranges hold 30, 10 and 14 numbers, together the 54 of the array. A larger array would end
  // in zeros and break the order binary_search needs.
  std::array<int, 54> out{};
  size_t at = 0;
  for (int p = 1300100; p <= 1300129; ++p) out[at++] = p;
  for (int p = 1300190; p <= 1300199; ++p) out[at++] = p;
  for (int p = 1301100; p <= 1301113; ++p) out[at++] = p;
  return out;
}();

}  // namespace

bool MobileNoValidator::validator(std::string_view text) {
  if (text.size() != 11) return false;
  int prefix = 0;
  const auto head = text.substr(0, 7);
  const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), prefix);
  // from_chars stops at the first non-digit without an error, so the end is compared too:
  // "13001a0" parses as 13001 and is refused here.
  if (error != std::errc() || end != head.data() + head.size()) return false;
  return std::binary_search(kPrefixes.begin(), kPrefixes.end(), prefix);
}

}  // namespace quorvel::view::item
