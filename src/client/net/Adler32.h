/*
 * Keeps a running Adler-32 through zlib, carrying the sum from one update() to the next until
 * reset().
 */
#pragma once
// Adler-32 (RFC 1950), as the frames carry it.
#include "client/net/IChecksum.h"

namespace quorvel::net {

class Adler32 final : public IChecksum {
 public:
  static constexpr uint32_t BASE = 65521;

  void update(const std::vector<uint8_t>& buffer, size_t offset = 0, size_t length = 0) override;
  void update(const uint8_t* data, size_t size) override;
  uint32_t getValue() const override { return checksum; }
  // Adler-32 of no bytes is 1, so a sum started from 0 would not match.
  void reset() override { checksum = 1; }

 private:
  uint32_t checksum = 1;
};

}  // namespace quorvel::net
