#include "client/net/XSecurity.h"

#include <algorithm>
#include <stdexcept>

namespace quorvel::net {

XSecurity::XSecurity(std::vector<uint8_t> key) : _key(std::move(key)) {
  if (_key.empty()) throw std::invalid_argument("RC4 key is empty");
  // RC4's key schedule reads at most 256 key bytes; later bytes never count.
  const size_t used = std::min<size_t>(_key.size(), ARCFOUR_MAX_KEY_SIZE);
  arcfour_set_key(&mInitial, used, _key.data());
}

void XSecurity::apply(uint8_t* data, size_t size) const {
  if (size == 0) return;
  arcfour_ctx ctx = mInitial;
  arcfour_crypt(&ctx, size, data, data);
}

namespace {

// Each payload starts from the key's own state; the pieces carry it on.
class ArcfourPieces final : public ISecurity::Pieces {
 public:
  explicit ArcfourPieces(const arcfour_ctx& initial) : mCtx(initial) {}
  void decrypt(uint8_t* data, size_t size) override {
    if (size) arcfour_crypt(&mCtx, size, data, data);
  }

 private:
  arcfour_ctx mCtx;
};

}  // namespace

std::unique_ptr<ISecurity::Pieces> XSecurity::decryptPieces() const {
  return std::make_unique<ArcfourPieces>(mInitial);
}

}  // namespace quorvel::net
