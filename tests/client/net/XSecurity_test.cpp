/*
 * Checks that the cipher reproduces known RC4 output, that encrypt and decrypt both start the key
 * stream afresh for a buffer, and how key length is treated. Buffers are changed in place, so
 * results are compared with copies or with bytes rebuilt from the text.
 */
#include "client/net/XSecurity.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using quorvel::net::XSecurity;

namespace {
std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(XSecurity, PublishedRc4Vectors) {
  struct Case {
    std::string key, plain;
    std::vector<uint8_t> cipher;
  };
  const Case cases[] = {
      {"Key", "Plaintext", {0xBB, 0xF3, 0x16, 0xE8, 0xD9, 0x40, 0xAF, 0x0A, 0xD3}},
      {"Wiki", "pedia", {0x10, 0x21, 0xBF, 0x04, 0x20}},
      {"Secret",
       "Attack at dawn",
       {0x45, 0xA0, 0x1F, 0x64, 0x5F, 0xC3, 0x5B, 0x38, 0x35, 0x52, 0x54, 0x4B, 0x9B, 0xF5}},
  };
  for (const auto& c : cases) {
    XSecurity rc4(bytes(c.key));
    auto buf = bytes(c.plain);
    rc4.encrypt(buf);
    EXPECT_EQ(buf, c.cipher) << c.key;
    // The same object undoes its own work, which holds only because no key stream position is
    // carried over from the encrypt call.
    rc4.decrypt(buf);
    EXPECT_EQ(buf, bytes(c.plain)) << c.key;
  }
}

TEST(XSecurity, EveryBufferStartsAtTheFirstByteOfTheKeyStream) {
  XSecurity rc4(bytes("Key"));
  auto first = bytes("Plaintext");
  auto second = bytes("Plaintext");
  rc4.encrypt(first);
  rc4.encrypt(second);
  EXPECT_EQ(first, second);
  std::vector<uint8_t> empty;
  rc4.encrypt(empty);  // nothing to do, no failure
  EXPECT_TRUE(empty.empty());
}

TEST(XSecurity, KeysLongerThanTheScheduleAndEmptyKeys) {
  std::vector<uint8_t> longKey(300);
  for (size_t i = 0; i < longKey.size(); ++i) longKey[i] = static_cast<uint8_t>(i * 7);
  // Only 256 key bytes reach the schedule, so the 44 after them must not change the output.
  std::vector<uint8_t> firstPart(longKey.begin(), longKey.begin() + 256);
  auto a = bytes("the same key stream");
  auto b = a;
  XSecurity(longKey).encrypt(a);
  XSecurity(firstPart).encrypt(b);
  EXPECT_EQ(a, b);
  EXPECT_THROW(XSecurity(std::vector<uint8_t>{}), std::invalid_argument);
}
