#pragma once
// Numbers from the wire and the tables cut to narrower types without
// overflow: a value beyond the target's range becomes the nearest end of it,
// a real is truncated toward zero, and NaN becomes 0. Integer to integer
// never goes through a real, so a 64-bit id that fits stays exact.
#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

namespace quorvel::utils {

// Integer to integer: the value when it fits, else the nearest end.
template <std::integral To, std::integral From>
requires(!std::same_as<To, bool> && !std::same_as<From, bool>) constexpr To
    saturate_cast(From value) noexcept {
  if (std::cmp_less(value, std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
  if (std::cmp_greater(value, std::numeric_limits<To>::max()))
    return std::numeric_limits<To>::max();
  return static_cast<To>(value);
}

// Real to integer: truncated toward zero; beyond the range (infinities
// included) the nearest end; NaN is 0.
template <std::integral To, std::floating_point From>
requires(!std::same_as<To, bool>) constexpr To saturate_cast(From value) noexcept {
  if (value != value) return 0;
  // The ends as reals: the lower one is a power of two (or 0) and exact; the
  // upper one, 2^bits for a signed or unsigned integer of that many value
  // bits, is exact too, and a value from there up does not fit.
  constexpr From lower = static_cast<From>(std::numeric_limits<To>::min());
  constexpr From upperExclusive = static_cast<From>(std::numeric_limits<To>::max() / 2 + 1) * 2;
  if (value <= lower) return std::numeric_limits<To>::min();
  if (value >= upperExclusive) return std::numeric_limits<To>::max();
  return static_cast<To>(value);
}

// To a real, for display (bars, ratios, shown amounts): an integer is
// rounded to the nearest real, exact while below 2^53 in magnitude for a
// double; a real beyond the target's finite range becomes its largest
// finite value of that sign; NaN is 0. Never for an id.
template <std::floating_point To, typename From>
requires(std::floating_point<From> ||
         (std::integral<From> && !std::same_as<From, bool>)) constexpr To
    saturate_cast(From value) noexcept {
  if constexpr (std::floating_point<From>) {
    if (value != value) return 0;
    if (value > std::numeric_limits<To>::max()) return std::numeric_limits<To>::max();
    if (value < std::numeric_limits<To>::lowest()) return std::numeric_limits<To>::lowest();
  }
  return static_cast<To>(value);
}

// The difference a - b of two 64-bit times (or counts), stopping at the ends
// of the range instead of overflowing: a server time of INT64_MIN less now
// is the earliest time there is, not undefined.
constexpr int64_t saturating_sub(int64_t a, int64_t b) noexcept {
  int64_t out = 0;
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// The sum a + b, stopping at the ends of the range likewise.
constexpr int64_t saturating_add(int64_t a, int64_t b) noexcept {
  int64_t out = 0;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

}  // namespace quorvel::utils
