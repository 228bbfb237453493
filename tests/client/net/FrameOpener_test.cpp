// Opening a frame a share at a time gives what opening it at once gives, and
// no share goes far past its budget.
#include "client/net/FrameOpener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/net/PacketCodec.h"
#include "client/net/XSecurity.h"

using quorvel::net::FrameOpener;
using quorvel::net::PacketCodec;
using quorvel::net::XSecurity;

namespace {

// Letters at random: they deflate only so far, like a long text.
std::vector<uint8_t> letters(size_t n) {
  std::vector<uint8_t> bytes(n);
  // The seed is fixed, so the same n gives the same bytes on every call; the last check of this
  // file builds its expected payload that way. It must not be 0, because xorshift would then stay
  // at 0.
  uint32_t x = 2463534242u;
  for (auto& b : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<uint8_t>('a' + x % 26);
  }
  return bytes;
}

std::vector<uint8_t> deflated(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> z;
  PacketCodec::deflate(bytes.data(), bytes.size(), z);
  return z;
}

XSecurity key() { return XSecurity(std::vector<uint8_t>{7, 1, 9, 3}); }

struct Steps {
  FrameOpener::Step last = FrameOpener::Step::More;
  size_t count = 0;
  size_t mostWork = 0;
  size_t totalWork = 0;
};

Steps runSteps(FrameOpener& opener, size_t budget) {
  Steps s;
  // The cap on steps turns an opener that never finishes into a failed check, since last is then
  // still More, instead of a test that hangs.
  while (s.last == FrameOpener::Step::More && s.count < 100000) {
    size_t worked = 0;
    s.last = opener.step(budget, worked);
    ++s.count;
    s.mostWork = std::max(s.mostWork, worked);
    s.totalWork += worked;
  }
  return s;
}

}  // namespace

TEST(FrameOpener, AnyBudgetOpensTheSamePayloadAndStaysNearIt) {
  const auto message = letters(3 * 1024 * 1024 + 17);
  const auto z = deflated(message);
  struct Case {
    bool compressed;
    bool keyed;
    size_t budget;
  };
  // The last row opens over 3 MiB with a budget of 1. It can finish within the cap of runSteps
  // only because a payload that is neither compressed nor keyed is not paid for byte by byte.
  const Case cases[] = {
      {true, false, 64 * 1024}, {true, true, 64 * 1024}, {true, true, 1000003},
      {true, true, SIZE_MAX},   {false, true, 4096},     {false, true, SIZE_MAX},
      {false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "compressed " << c.compressed << ", keyed " << c.keyed
                                    << ", budget " << c.budget);
    // This is a copy because encrypt changes the bytes in place, and later rows need z and message
    // as they were.
    auto travelled = c.compressed ? z : message;
    XSecurity cipher = key();
    if (c.keyed) cipher.encrypt(travelled);
    FrameOpener opener(PacketCodec::MaxPayloadSize);
    opener.start(c.compressed, travelled.data(), travelled.size(), c.keyed ? &cipher : nullptr);
    const Steps s = runSteps(opener, c.budget);
    ASSERT_EQ(s.last, FrameOpener::Step::Done);
    EXPECT_EQ(opener.payload(), message);
    EXPECT_FALSE(opener.busy());
    // Doubling SIZE_MAX would wrap around, so the bounds below are kept to budgets where they mean
    // something.
    if (c.budget != SIZE_MAX && c.budget > 1) {
      // A share deciphers, feeds and inflates about its budget, and the
      // work it reports covers what the payload cost.
      EXPECT_LE(s.mostWork, 2 * c.budget);
      EXPECT_GE(s.totalWork, c.compressed ? message.size() : 0u);
      if (c.compressed || c.keyed) {
        // If no step does more than twice the budget, the work needs at least this many steps. For
        // 3145745 bytes at 64 KiB that is 3145745 / 131072, so 24 or more.
        EXPECT_GE(s.count, s.totalWork / (2 * c.budget));
      }
    }
  }
}

TEST(FrameOpener, ABombStopsAtTheLimitAndBrokenStreamsAreCorrupt) {
  // One byte over the limit once inflated, though the stream itself is small: the limit has to be
  // applied to the output.
  const std::vector<uint8_t> zeros(PacketCodec::MaxPayloadSize + 1, 0);
  const auto bomb = deflated(zeros);
  const auto fine = deflated(letters(5000));
  // The cut takes the four checksum bytes that end a zlib stream and two bytes of the deflated
  // data before them.
  const std::vector<uint8_t> truncated(fine.begin(), fine.end() - 6);
  // The first two bytes are a valid zlib header. The 0xff after it asks for a block type that
  // deflate reserves, so the error comes from the data and not the header.
  const std::vector<uint8_t> garbage{0x78, 0x9c, 0xff, 0xff, 0xff, 0xff};
  struct Case {
    const char* name;
    std::vector<uint8_t> stream;
    FrameOpener::Step result;
  };
  const Case cases[] = {
      {"bomb", bomb, FrameOpener::Step::TooLarge},
      {"truncated", truncated, FrameOpener::Step::Corrupt},
      {"garbage", garbage, FrameOpener::Step::Corrupt},
      {"empty", {}, FrameOpener::Step::Corrupt},
      {"fine", fine, FrameOpener::Step::Done},
  };
  FrameOpener opener(PacketCodec::MaxPayloadSize);  // one opener for all: each starts afresh
  for (const auto& c : cases) {
    opener.start(true, c.stream.data(), c.stream.size(), nullptr);
    const Steps s = runSteps(opener, 1024 * 1024);
    EXPECT_EQ(s.last, c.result) << c.name;
    EXPECT_LE(s.mostWork, 2u * 1024 * 1024) << c.name;
    if (c.result == FrameOpener::Step::TooLarge) {
      // The bomb is found out only by inflating up to the limit, and that work must be spread over
      // many steps.
      EXPECT_GE(s.count, 16u) << c.name;
    }
  }
  // The payload is that of the last row, so "fine" has to stay last. Nothing from the failed
  // streams may be left in it.
  EXPECT_EQ(opener.payload(), letters(5000));
}
