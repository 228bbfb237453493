#pragma once
// A cipher over whole payloads, transforming a buffer in place.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace quorvel::net {

class ISecurity {
 public:
  virtual ~ISecurity() = default;
  virtual void encrypt(std::vector<uint8_t>& buffer) = 0;
  virtual void decrypt(std::vector<uint8_t>& buffer) = 0;
  virtual void encrypt(uint8_t* data, size_t size) = 0;
  virtual void decrypt(uint8_t* data, size_t size) = 0;

  // One payload deciphered a piece at a time: its pieces, handed in order,
  // come out as decrypt() of the whole would give them.
  class Pieces {
   public:
    virtual ~Pieces() = default;
    virtual void decrypt(uint8_t* data, size_t size) = 0;
  };
  virtual std::unique_ptr<Pieces> decryptPieces() const = 0;
};

}  // namespace quorvel::net
