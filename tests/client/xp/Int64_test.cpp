// 64-bit wire integers from and to plain numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/xp/MessageContract.h"

namespace quorvel::xp {
namespace {

TEST(Int64, FromNumbers) {
  // Powers of two are exact in a double, so the cases at these edges test the conversion and not
  // the rounding of the literals.
  const double two32 = 4294967296.0, two53 = 9007199254740992.0, two63 = 9223372036854775808.0;
  const std::pair<double, int64_t> cases[] = {
      {0, 0},
      {1, 1},
      {-1, -1},
      {two32, int64_t{1} << 32},
      {two32 - 1, 0xFFFFFFFF},
      {-two32, -(int64_t{1} << 32)},
      {-two32 - 1, -(int64_t{1} << 32) - 1},
      {two53, int64_t{1} << 53},
      {-two53, -(int64_t{1} << 53)},
      {two63, std::numeric_limits<int64_t>::min()},  // wraps modulo 2^64
      {-two63, std::numeric_limits<int64_t>::min()},
      {2 * two63, 0},
      {1.5, 1},  // not integral: rounded down, as the high word is
      {-1e-300, -1},
      {std::nan(""), 0},
      {std::numeric_limits<double>::infinity(), 0},
  };
  // Whole numbers wrap modulo 2^64, so 2^63 becomes the smallest value and 2^64 becomes 0.
  // Fractions round down and not towards zero, which takes -1e-300 to -1. NaN and infinity give 0.
  for (auto [number, expected] : cases) EXPECT_EQ(int64FromNumber(number), expected) << number;
}

// A double holds whole numbers exactly up to 2^53. The value 2^53 + 1 lies halfway between two
// doubles and comes out as 2^53.
TEST(Int64, ToNumbers) {
  const std::pair<int64_t, double> cases[] = {
      {0, 0},
      {-1, -1},
      {(int64_t{1} << 32) + 5, 4294967301.0},
      {-(int64_t{1} << 40), -1099511627776.0},
      {(int64_t{1} << 53) - 1, 9007199254740991.0},
      {(int64_t{1} << 53) + 1, 9007199254740992.0},  // beyond 2^53 precision is lost
      {std::numeric_limits<int64_t>::min(), -9223372036854775808.0},
  };
  for (auto [value, expected] : cases) EXPECT_EQ(int64ToNumber(value), expected) << value;
  // Going to a number and back gives the same value for these, as all lie within 2^53 of zero.
  for (int64_t v : {int64_t{0}, int64_t{-7}, int64_t{123456789012345}, -(int64_t{1} << 52)})
    EXPECT_EQ(int64FromNumber(int64ToNumber(v)), v);
}

}  // namespace
}  // namespace quorvel::xp
