/*
 * Checks how PacketBuffer cuts a stream of bytes into frames. The tests append bytes, then ask
 * next whether there is a whole frame, too little data or a length out of range.
 */
#include "client/net/PacketBuffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/net/PacketCodec.h"

using quorvel::net::PacketBuffer;
using quorvel::net::PacketCodec;

namespace {
std::vector<uint8_t> lengthField(uint32_t n) {
  std::vector<uint8_t> v(4);
  PacketCodec::writeU32(v.data(), n);
  return v;
}
}  // namespace

TEST(PacketBuffer, WaitsForTheWholeLengthFieldAndFrame) {
  PacketBuffer buffer;
  PacketBuffer::Frame frame;
  // Length 6 covers the flag 0, the payload 'x' and four checksum bytes, which makes ten bytes
  // with the field itself. The body is flag and payload together, hence a bodySize of 2.
  const std::vector<uint8_t> bytes{0, 0, 0, 6, 0, 'x', 1, 2, 3, 4};
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    buffer.append(&bytes[i], 1);
    EXPECT_EQ(buffer.next(frame), PacketBuffer::Next::NeedMore) << "after byte " << i;
  }
  buffer.append(&bytes.back(), 1);
  ASSERT_EQ(buffer.next(frame), PacketBuffer::Next::Frame);
  EXPECT_EQ(frame.bodySize, 2u);
  EXPECT_EQ(frame.body[1], 'x');
  EXPECT_EQ(frame.checksum, 0x01020304u);
  EXPECT_EQ(buffer.size(), 0u);
}

TEST(PacketBuffer, BadLengths) {
  struct Case {
    uint32_t length;
    PacketBuffer::Next first;
  };
  const Case cases[] = {
      {0, PacketBuffer::Next::TooShort},
      {4, PacketBuffer::Next::TooShort},
      {PacketCodec::MaxFrameLength + 1, PacketBuffer::Next::TooLong},
      {0xffffffffu, PacketBuffer::Next::TooLong},
  };
  for (const auto& c : cases) {
    PacketBuffer buffer;
    auto bytes = lengthField(c.length);
    // The skipped frame gets as many filler bytes as it claims, four or none, so the good frame
    // begins where it ends. The least valid length is 5: a flag and the checksum.
    if (c.length < 5) bytes.resize(4 + c.length, 0xee);
    // A good frame follows; a too-short one is skipped, a too-long one is not.
    const std::vector<uint8_t> good{0, 0, 0, 5, 0, 0, 0, 0, 1};
    buffer.append(bytes.data(), bytes.size());
    buffer.append(good.data(), good.size());
    PacketBuffer::Frame frame;
    EXPECT_EQ(buffer.next(frame), c.first) << c.length;
    EXPECT_EQ(frame.length, c.length);
    if (c.first == PacketBuffer::Next::TooShort) {
      ASSERT_EQ(buffer.next(frame), PacketBuffer::Next::Frame);
      EXPECT_EQ(frame.bodySize, 1u);
    }
  }
}

TEST(PacketBuffer, ALengthJustAtTheLimitIsWaitedFor) {
  PacketBuffer buffer;
  // Only the length field arrives. One more than this length is refused at once in the test above.
  auto bytes = lengthField(PacketCodec::MaxFrameLength);
  buffer.append(bytes.data(), bytes.size());
  PacketBuffer::Frame frame;
  EXPECT_EQ(buffer.next(frame), PacketBuffer::Next::NeedMore);
}
