/*
 * Checks the frame format from both ends: encode builds a frame, split takes it apart by offsets,
 * and open turns it back into the message. The samples are generated so that their deflated size
 * can be steered, which lets the tests sit right on the edge where compression starts to pay. The
 * last tests feed open and inflate directly, with streams that encode would not produce.
 */
#include "client/net/PacketCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/net/Adler32.h"
#include "client/net/XSecurity.h"

using quorvel::net::Adler32;
using quorvel::net::PacketCodec;
using quorvel::net::XSecurity;

namespace {

// Messages of n bytes: a run of one letter, then bytes that deflate badly.
std::string sample(size_t run, size_t noise) {
  std::string s(run, 'a');
  uint32_t x = 12345;
  for (size_t i = 0; i < noise; ++i) {
    // The top byte is taken because the low bits of such a generator repeat after a few steps. The
    // fixed start value makes the same arguments give the same message.
    x = x * 1103515245u + 12345u;
    s.push_back(static_cast<char>(x >> 24));
  }
  return s;
}

size_t deflatedSize(const std::string& s) {
  std::vector<uint8_t> out;
  PacketCodec::deflate(reinterpret_cast<const uint8_t*>(s.data()), s.size(), out);
  return out.size();
}

// Finds a message whose zlib stream is exactly `shorter` bytes shorter than it.
std::string messageDeflatingBy(long shorter) {
  // Tries up to 64 * 64 = 4096 samples and returns the first that fits. An empty string means none
  // did, so callers must check for it.
  for (size_t noise = 0; noise < 64; ++noise)
    for (size_t run = 0; run < 64; ++run) {
      auto s = sample(run, noise);
      // The sizes are made signed first because the zlib stream of a short message is often longer
      // than the message. A difference of -5 would wrap around in size_t.
      if (static_cast<long>(s.size()) - static_cast<long>(deflatedSize(s)) == shorter) return s;
    }
  return {};
}

struct Decoded {
  uint32_t length;
  uint8_t flag;
  std::vector<uint8_t> payload;
  uint32_t checksum;
};

// The frame must hold at least nine bytes: four of length, one flag and four of checksum. Nothing
// here checks that.
Decoded split(const std::vector<uint8_t>& frame) {
  Decoded d;
  d.length = PacketCodec::readU32(frame.data());
  d.flag = frame[4];
  d.payload.assign(frame.begin() + 5, frame.end() - 4);
  d.checksum = PacketCodec::readU32(frame.data() + frame.size() - 4);
  return d;
}

std::string opened(const std::vector<uint8_t>& frame, XSecurity* key) {
  std::vector<uint8_t> payload;
  auto body = frame.data() + 4;
  // open takes the flag and payload without the length and checksum, four bytes each, hence the 8.
  // It does not see the checksum, so the tests compare that themselves.
  EXPECT_EQ(PacketCodec::open(body, frame.size() - 8, key, payload), PacketCodec::Opened::Ok);
  return {payload.begin(), payload.end()};
}

}  // namespace

TEST(PacketCodec, CompressesOnlyWhenStrictlyShorter) {
  struct Case {
    long shorter;
    uint8_t flag;
  };
  // The edge lies between 0 and 1: a stream of equal length travels plain with flag 0, and one
  // byte less is enough for flag 1. With -5 compression would add five bytes.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{-5, 0}, Case{40, 1}}) {
    const std::string message = messageDeflatingBy(c.shorter);
    ASSERT_FALSE(message.empty()) << "no sample deflates by " << c.shorter;
    Adler32 sum;
    std::vector<uint8_t> frame;
    PacketCodec::encode(message, nullptr, sum, frame);
    const auto d = split(frame);
    EXPECT_EQ(d.flag, c.flag) << "shorter by " << c.shorter;
    EXPECT_EQ(d.length, frame.size() - 4);
    const size_t expectedPayload = c.flag ? message.size() - c.shorter : message.size();
    EXPECT_EQ(d.payload.size(), expectedPayload);
    Adler32 check;
    // The checksum covers the flag and the payload, so it starts after the length and stops before
    // its own four bytes.
    check.update(frame.data() + 4, frame.size() - 8);
    EXPECT_EQ(d.checksum, check.getValue());
    EXPECT_EQ(opened(frame, nullptr), message);
  }
}

TEST(PacketCodec, EnciphersThePayloadOnlyAndChecksumsWhatTravels) {
  const std::string message = sample(200, 10);  // compresses
  XSecurity key(std::vector<uint8_t>{1, 2, 3, 4, 5});
  Adler32 sum;
  std::vector<uint8_t> plain, ciphered;
  PacketCodec::encode(message, nullptr, sum, plain);
  // The same sum was already used for the plain frame. The checksum compared below is right only
  // if encode starts it afresh.
  PacketCodec::encode(message, &key, sum, ciphered);
  ASSERT_EQ(plain.size(), ciphered.size());
  EXPECT_EQ(split(plain).flag, 1);
  EXPECT_EQ(split(ciphered).flag, 1);  // the flag is never enciphered
  EXPECT_EQ(std::vector<uint8_t>(plain.begin(), plain.begin() + 4),
            std::vector<uint8_t>(ciphered.begin(), ciphered.begin() + 4));
  auto payload = split(plain).payload;
  // Enciphering the payload of the plain frame must give the payload of the ciphered one, which
  // shows that encode compresses first and enciphers the result.
  key.encrypt(payload);
  EXPECT_EQ(split(ciphered).payload, payload);
  Adler32 check;
  check.update(ciphered.data() + 4, ciphered.size() - 8);
  EXPECT_EQ(split(ciphered).checksum, check.getValue());
  EXPECT_EQ(opened(ciphered, &key), message);
}

TEST(PacketCodec, AnyFlagOtherThanZeroInflates) {
  const std::string message = sample(300, 3);
  std::vector<uint8_t> z;
  PacketCodec::deflate(reinterpret_cast<const uint8_t*>(message.data()), message.size(), z);
  // encode is seen to write only 0 or 1 here, but a reader must not test for 1: values with the
  // high bit set count as compressed too.
  for (uint8_t flag : {1, 2, 0x80, 0xff}) {
    std::vector<uint8_t> body{flag};
    body.insert(body.end(), z.begin(), z.end());
    std::vector<uint8_t> payload;
    ASSERT_EQ(PacketCodec::open(body.data(), body.size(), nullptr, payload),
              PacketCodec::Opened::Ok);
    EXPECT_EQ(std::string(payload.begin(), payload.end()), message) << int(flag);
  }
}

TEST(PacketCodec, InflateLimitsAndBrokenStreams) {
  std::vector<uint8_t> big(1000, 'x');
  std::vector<uint8_t> z, out;
  PacketCodec::deflate(big.data(), big.size(), z);
  struct Case {
    std::vector<uint8_t> stream;
    size_t limit;
    PacketCodec::Inflated result;
  };
  // Without its last six bytes the stream lacks its end and checksum. It must count as corrupt
  // even though most of the data could be inflated.
  std::vector<uint8_t> truncated(z.begin(), z.end() - 6);
  std::vector<uint8_t> garbage{0x78, 0x9c, 0xff, 0xff, 0xff, 0xff};
  const Case cases[] = {
      {z, 1000, PacketCodec::Inflated::Ok},  // exactly at the limit
      {z, 999, PacketCodec::Inflated::TooLarge},
      {z, 16, PacketCodec::Inflated::TooLarge},
      {truncated, 5000, PacketCodec::Inflated::Corrupt},
      {garbage, 5000, PacketCodec::Inflated::Corrupt},
      {{}, 5000, PacketCodec::Inflated::Corrupt},
  };
  // The limit counts inflated bytes, 1000 here, so 1000 passes and 999 does not. All rows share
  // one out buffer.
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(
        PacketCodec::inflate(cases[i].stream.data(), cases[i].stream.size(), out, cases[i].limit),
        cases[i].result)
        << "case " << i;
  }
  // After the failed rows the same buffer must hold exactly the 1000 bytes, with nothing left over
  // from them.
  ASSERT_EQ(PacketCodec::inflate(z.data(), z.size(), out, 1000), PacketCodec::Inflated::Ok);
  EXPECT_EQ(out, big);
}
