#pragma once
// Whole parts of the boxes' slider values, saturated instead of overflowing.
#include <cmath>
#include <cstdint>
#include <limits>

namespace quorvel::view::msg {

// The whole part (rounded down) as a 64-bit amount; NaN is 0.
inline int64_t wholeAmount(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (v <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(std::floor(v));
}

// The whole part as a quantity of 32 bits.
inline int wholeQuantity(double v) {
  const int64_t whole = wholeAmount(v);
  if (whole > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (whole < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

}  // namespace quorvel::view::msg
