#pragma once
// A running checksum over byte buffers.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel::net {

class IChecksum {
 public:
  virtual ~IChecksum() = default;
  // Adds length bytes from offset on; a length of 0 means up to the end.
  virtual void update(const std::vector<uint8_t>& buffer, size_t offset = 0, size_t length = 0) = 0;
  virtual void update(const uint8_t* data, size_t size) = 0;
  virtual uint32_t getValue() const = 0;
  virtual void reset() = 0;
};

}  // namespace quorvel::net
