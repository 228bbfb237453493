#include "client/net/Adler32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quorvel::net::Adler32;

namespace {
std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The definition, summed byte by byte with a reduction per byte.
uint32_t reference(const std::vector<uint8_t>& data) {
  uint32_t a = 1, b = 0;
  for (uint8_t c : data) {
    a = (a + c) % Adler32::BASE;
    b = (b + a) % Adler32::BASE;
  }
  return (b << 16) | a;
}
}  // namespace

TEST(Adler32, KnownValues) {
  struct Case {
    std::string input;
    uint32_t value;
  };
  const Case cases[] = {
      {"", 1u},
      {"a", 0x00620062u},
      {"Wikipedia", 0x11E60398u},
  };
  for (const auto& c : cases) {
    Adler32 sum;
    sum.update(bytes(c.input));
    EXPECT_EQ(sum.getValue(), c.value) << '"' << c.input << '"';
  }
}

TEST(Adler32, LongRunsOfHighBytesMatchTheDefinition) {
  // 0xff bytes push both sums hardest; far more than one reduction block.
  for (size_t n : {3799u, 3800u, 3801u, 5552u, 5553u, 100000u}) {
    std::vector<uint8_t> data(n, 0xff);
    Adler32 sum;
    sum.update(data);
    EXPECT_EQ(sum.getValue(), reference(data)) << n;
  }
}

TEST(Adler32, OffsetLengthAndReset) {
  const auto data = bytes("xxWikipediayy");
  Adler32 sum;
  sum.update(data, 2, 9);
  EXPECT_EQ(sum.getValue(), 0x11E60398u);
  // A length of 0 means up to the end; update continues from the value.
  Adler32 split;
  split.update(bytes("Wiki"));
  split.update(bytes("xxpedia"), 2);
  EXPECT_EQ(split.getValue(), 0x11E60398u);
  split.reset();
  EXPECT_EQ(split.getValue(), 1u);
  // An offset past the end adds nothing.
  split.update(data, data.size() + 5);
  EXPECT_EQ(split.getValue(), 1u);
}
