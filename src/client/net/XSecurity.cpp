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

}  // namespace quorvel::net
