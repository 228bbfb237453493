/*
 * Checks that a text is a phone number with an accepted prefix. validator tests the length first,
 * then the digits, and only then turns the first seven into a number and searches the prefix list
 * for it, so the list is not built for malformed input.
 */
#include "client/utils/MobileNoValidator.h"

#include <algorithm>

namespace quorvel::utils {

namespace {
bool sBuilt = false;

std::vector<int32_t> makePrefixes() {
  std::vector<int32_t> list;
  // The three runs the operator accepts.
  for (int32_t p = 1300100; p <= 1300129; ++p) list.push_back(p);
  // The runs are added in rising order, which indexOf relies on; they give 30, 10 and 14 entries.
  for (int32_t p = 1300190; p <= 1300199; ++p) list.push_back(p);
  for (int32_t p = 1301100; p <= 1301113; ++p) list.push_back(p);
  sBuilt = true;
  return list;
}
}  // namespace

const std::vector<int32_t>& MobileNoValidator::prefixes() {
  static const std::vector<int32_t> list = makePrefixes();
  return list;
}

bool MobileNoValidator::built() { return sBuilt; }

int MobileNoValidator::indexOf(const std::vector<int32_t>& list, int32_t value) {
  int low = 0, high = static_cast<int>(list.size()) - 1;
  while (low <= high) {
    const int middle = (low + high) >> 1;
    const int32_t at = list[static_cast<size_t>(middle)];
    if (at == value) return middle;
    if (at > value)
      high = middle - 1;
    else
      low = middle + 1;
  }
  return -1;
}

bool MobileNoValidator::validator(std::string_view text) {
  if (text.size() != Length) return false;
  // A phone number is digits only; the field takes nothing else.
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  int32_t prefix = 0;
  // "13001005678" gives 1300100, found at position 0, which is why 0 counts as a hit below.
  for (size_t i = 0; i < PrefixDigits; ++i) prefix = prefix * 10 + (text[i] - '0');
  return indexOf(prefixes(), prefix) >= 0;
}

}  // namespace quorvel::utils
