// Wire numbers cut to narrower types: saturation at both ends, reals
// truncated, NaN as 0, and 64-bit integers that stay exact.
#include "client/utils/SaturateCast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {
using quorvel::utils::saturate_cast;

constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(SaturateCast, WideIntegersToNarrowOnesStopAtTheEnds) {
  struct Case {
    int64_t from;
    int32_t to;
  };
  const Case cases[] = {
      {0, 0},
      {-7, -7},
      {kInt32Max, kInt32Max},
      {int64_t{kInt32Max} + 1, kInt32Max},
      {kInt32Min, kInt32Min},
      {int64_t{kInt32Min} - 1, kInt32Min},
      {kInt64Max, kInt32Max},
      {kInt64Min, kInt32Min},
      // Not the low 32 bits: 2^32 + 5 would read as 5.
      {(int64_t{1} << 32) + 5, kInt32Max},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saturate_cast<int32_t>(c.from), c.to) << c.from;
    EXPECT_EQ(saturate_cast<int>(c.from), c.to) << c.from;
  }
  // Between signed and unsigned both ways.
  EXPECT_EQ(saturate_cast<uint32_t>(int64_t{-1}), 0u);
  // Read as signed, these 64 one-bits would be -1, so the check has to respect the sign of the
  // source type.
  EXPECT_EQ(saturate_cast<int64_t>(std::numeric_limits<uint64_t>::max()), kInt64Max);
  // The low 32 bits of 2^40 are all zero; plain cutting would give 0.
  EXPECT_EQ(saturate_cast<int32_t>(uint64_t{1} << 40), kInt32Max);
  // Plain cutting to 8 bits would give 300 - 256 = 44.
  EXPECT_EQ(saturate_cast<uint8_t>(300), 255);
}

TEST(SaturateCast, IdsStayExact) {
  // Above 2^53 a trip through a double would round these to a neighbour.
  for (int64_t id :
       {(int64_t{1} << 53) + 1, kInt64Max - 1, kInt64Min + 1, int64_t{-9007199254740993}})
    EXPECT_EQ(saturate_cast<int64_t>(id), id);
  // Through a double this would become 2^63, one too many.
  EXPECT_EQ(saturate_cast<uint64_t>(kInt64Max), static_cast<uint64_t>(kInt64Max));
}

// Truncation goes toward zero, so -2.9 gives -2 and not -3. At the lower end -2147483648.9 still
// truncates to the minimum itself, while -2147483649.0 is really out of range and has to saturate.
// NaN compares false with everything, so range checks alone would not catch it.
TEST(SaturateCast, RealsToIntegersTruncateSaturateAndTakeNaNAsZero) {
  struct Case {
    double from;
    int32_t to;
  };
  const Case cases[] = {
      {0.0, 0},
      {-0.0, 0},
      {2.9, 2},
      {-2.9, -2},
      {0.999, 0},
      {2147483647.0, kInt32Max},
      {2147483647.9, kInt32Max},
      {2147483648.0, kInt32Max},
      {-2147483648.0, kInt32Min},
      {-2147483648.9, kInt32Min},
      {-2147483649.0, kInt32Min},
      {1e300, kInt32Max},
      {-1e300, kInt32Min},
      {kInf, kInt32Max},
      {-kInf, kInt32Min},
      {kNaN, 0},
      {-kNaN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(saturate_cast<int32_t>(c.from), c.to) << c.from;

  // At 64 bits the upper end is not a double: 2^63 must not convert.
  EXPECT_EQ(saturate_cast<int64_t>(9223372036854775807.0), kInt64Max);  // rounds to 2^63
  // -2^63 is exactly a double, so the lower end, unlike the upper one, can be compared without
  // rounding.
  EXPECT_EQ(saturate_cast<int64_t>(-9223372036854775808.0), kInt64Min);
  // This is 2^63 - 1024, the largest double below 2^63. It fits and must come through exactly
  // instead of saturating.
  EXPECT_EQ(saturate_cast<int64_t>(9223372036854774784.0), int64_t{9223372036854774784});
  EXPECT_EQ(saturate_cast<int64_t>(kNaN), 0);
  EXPECT_EQ(saturate_cast<uint32_t>(-0.5), 0u);
  // 2^32, one above the largest value.
  EXPECT_EQ(saturate_cast<uint32_t>(4294967296.0), std::numeric_limits<uint32_t>::max());
  EXPECT_EQ(saturate_cast<int32_t>(3.9f), 3);
  EXPECT_EQ(saturate_cast<int32_t>(std::numeric_limits<float>::infinity()), kInt32Max);
}

TEST(SaturateCast, ToRealsForDisplay) {
  EXPECT_EQ(saturate_cast<double>(int64_t{123456789}), 123456789.0);
  // The nearest double to 2^63 - 1 is 2^63, so here the result is rounded and not exact.
  EXPECT_EQ(saturate_cast<double>(kInt64Max), 9223372036854775808.0);
  EXPECT_EQ(saturate_cast<double>(kInt64Min), -9223372036854775808.0);
  // A float has 24 significant bits, too few for 2^31 - 1, which rounds up to 2^31.
  EXPECT_EQ(saturate_cast<float>(kInt32Max), 2147483648.0f);
  EXPECT_EQ(saturate_cast<double>(kNaN), 0.0);
  EXPECT_EQ(saturate_cast<float>(1e300), std::numeric_limits<float>::max());
  // lowest() is the negative end; min() of a real type is its smallest positive normal value.
  EXPECT_EQ(saturate_cast<float>(-1e300), std::numeric_limits<float>::lowest());
  // Infinity also stops at the largest finite value, so no infinity reaches the display.
  EXPECT_EQ(saturate_cast<float>(kInf), std::numeric_limits<float>::max());
  EXPECT_EQ(saturate_cast<float>(0.5), 0.5f);
}

// Usable where the value is needed at compile time.
static_assert(saturate_cast<int32_t>(int64_t{1} << 40) == kInt32Max);
// Converting a real that is out of range is undefined and not allowed in a constant expression, so
// this line would not compile if the cast converted before it checked the range.
static_assert(saturate_cast<int32_t>(-1e12) == kInt32Min);

}  // namespace
