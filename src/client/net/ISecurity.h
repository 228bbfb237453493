#pragma once
// A cipher over whole payloads, transforming a buffer in place.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel::net {

class ISecurity {
 public:
  virtual ~ISecurity() = default;
  virtual void encrypt(std::vector<uint8_t>& buffer) = 0;
  virtual void decrypt(std::vector<uint8_t>& buffer) = 0;
  virtual void encrypt(uint8_t* data, size_t size) = 0;
  virtual void decrypt(uint8_t* data, size_t size) = 0;
};

}  // namespace quorvel::net
