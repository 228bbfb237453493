#pragma once
// RC4 over each whole buffer from a state made afresh from the key, so every
// payload starts at the first byte of the key stream; encrypting and
// decrypting are the same transformation.
#include <nettle/arcfour.h>

#include "client/net/ISecurity.h"

namespace quorvel::net {

class XSecurity final : public ISecurity {
 public:
  // The key must hold at least one byte (std::invalid_argument otherwise).
  explicit XSecurity(std::vector<uint8_t> key);

  void encrypt(std::vector<uint8_t>& buffer) override { apply(buffer.data(), buffer.size()); }
  void decrypt(std::vector<uint8_t>& buffer) override { apply(buffer.data(), buffer.size()); }
  void encrypt(uint8_t* data, size_t size) override { apply(data, size); }
  void decrypt(uint8_t* data, size_t size) override { apply(data, size); }
  std::unique_ptr<Pieces> decryptPieces() const override;

 private:
  void apply(uint8_t* data, size_t size) const;

  std::vector<uint8_t> _key;
  // The state right after key set-up, copied for every call.
  arcfour_ctx mInitial{};
};

}  // namespace quorvel::net
